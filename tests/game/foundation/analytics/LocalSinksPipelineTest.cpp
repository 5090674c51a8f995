/*
 * Runs the whole path from the manager through the hub to local services that write JSON lines
 * into files. The services become ready after configured delays, so events logged at the start are
 * held and appear in the files only once enough time has run. Services are installed before the
 * hub is created, and the manager needs its default assets before it logs.
 */
#include "engine/platform/Settings.h"
#include "game/foundation/analytics/AnalyticsStartup.h"
#include "game/foundation/analytics/EventManager.h"
#include "tests/game/foundation/analytics/AnalyticsTestContext.h"

#include "tests/support/JsonLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using testsupport::ReadJsonLines;

// Every line must hold a text "name", since the lookup on a constant object cannot add a missing
// key.
std::vector<std::string> Names(const std::vector<nlohmann::json>& lines) {
    std::vector<std::string> names;
    for (const auto& line : lines)
        names.push_back(line["name"].get<std::string>());
    return names;
}

class LocalSinksPipelineTest : public analyticstest::AnalyticsFixture {};

TEST_F(LocalSinksPipelineTest, GameEventsReachTheJsonLineFilesOnceTheServicesAreReady) {
    ResetStatics();
    game::AnalyticsServices::SetPreferences(m_prefs.get());
    game::AnalyticsServices::SetRamMegabytes(2048);
    // The longest delay is Firebase's single second, so the 1.2 seconds run below are enough for
    // all three services.
    const engine::Settings settings(nlohmann::ordered_json::parse(R"({"analytics": {
        "firebase": {"startDelaySeconds": 1.0}, "facebook": {"startDelaySeconds": 0.5},
        "tiktok": {"startDelaySeconds": 0.25}}})"));
    game::AnalyticsServices::InstallLocal(m_folder.Path(), settings);
    CreateHub();
    game::EventManager* manager =
        engine::GameObject::Create("EventManager")->AddComponent<game::EventManager>();
    manager->BindDefaultAssets();

    manager->LogGameStart(game::GameMode::Normal, 7, "cue_1000", 1, "7", 6);
    manager->LogUserCoin(300);
    Frames(2);
    const auto firebaseFile = m_folder / "analytics/firebase.jsonl";
    // Two frames stay within Firebase's delay, so both calls above are still cached.
    EXPECT_TRUE(ReadJsonLines(firebaseFile).empty());

    RunSeconds(1.2);
    const auto firebase = ReadJsonLines(firebaseFile);
    // "game_start" was logged before "coins" but comes last, as properties are flushed first;
    // "ram_size" leads because the hub set it on creation.
    EXPECT_EQ(Names(firebase), (std::vector<std::string>{"ram_size", "coins", "game_start"}));
    ASSERT_EQ(firebase.size(), 3u);
    EXPECT_EQ(firebase[2]["params"], nlohmann::json::parse(R"({"level": "level_0_7", "cue_name": "cue_1000",
        "fail_count": 1, "stage": "7", "complete_count": 6})"));
    // The level-start copy is not held back for TikTok's initialisation, so it precedes the
    // install and launch events.
    EXPECT_EQ(Names(ReadJsonLines(m_folder / "analytics/tiktok.jsonl")),
              (std::vector<std::string>{"AchieveLevel", "InstallApp", "LaunchAPP"}));
    const auto facebook = ReadJsonLines(m_folder / "analytics/facebook.jsonl");
    // The level start adds no line here; both come from the service's own start-up.
    ASSERT_EQ(facebook.size(), 2u);
    EXPECT_EQ(facebook[0]["kind"], "activate_app");
    EXPECT_EQ(facebook[1]["name"], "start");
}

} // namespace
