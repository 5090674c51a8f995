/*
 * Runs the data classes against the packaged resources and a small set of fixture levels.
 * DataSettings::Apply pushes the loaded settings into static state that DataBase, DataLoader,
 * GameDataEncryption and MiscUtils read, so the fixture applies them before each test. Afterwards
 * it puts back the resource root and the encryption key and drops loaded tables, because that
 * state outlives a single test.
 */
#include "game/foundation/DataBase.h"
#include "game/foundation/DataLoader.h"
#include "game/foundation/DataSettings.h"
#include "game/foundation/GameDataEncryption.h"
#include "game/foundation/MiscUtils.h"

#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The packaged resources and the data key from the packaged settings, as the game reads them.
class PackagedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = engine::Resources::Root();
        auto settings = engine::Settings::Load(m_root / "settings.json", {});
        ASSERT_TRUE(settings.Ok()) << settings.ErrorMessage();
        DataSettings::From(settings.Value()).Apply();
        // Drops tables loaded earlier, so that each test reads them under the root and key just
        // applied.
        DataBase::ResetLoadedData();
    }
    void TearDown() override {
        // UseFixtureLevels may have moved the root, and a later SetUp takes whatever root it finds
        // as the packaged one.
        engine::Resources::SetRoot(m_root);
        DataBase::ResetLoadedData();
        ASSERT_TRUE(GameDataEncryption::SetEncryptionKey(std::string(GameDataEncryption::kDefaultKey)).Ok());
    }
    void UseFixtureLevels() {
        engine::Resources::SetRoot(m_root.parent_path() / "tests" / "data" / "levels");
    }

    std::filesystem::path m_root;
};

TEST_F(PackagedDataTest, LevelFilesLoadFromTheLevelFolder) {
    UseFixtureLevels();
    // Requests for 0 and -5 still get a level. Id() reports the number that was asked for, while
    // the JSON keeps the Id 1 of the level data.
    for (int requested : {1, 0, -5}) {
        const auto level = DataBase::LoadLevelData(GameMode::Normal, requested);
        ASSERT_TRUE(level.has_value()) << requested;
        EXPECT_EQ(level->Id(), requested);
        EXPECT_EQ(level->ToJson()["Id"], 1);
    }
    const auto challenge = DataBase::LoadLevelData(GameMode::TargetBall, 7);
    ASSERT_TRUE(challenge.has_value());
    EXPECT_EQ(challenge->GameMode(), GameMode::TargetBall);
    EXPECT_TRUE(challenge->NeedGoalPocket());
    EXPECT_EQ(challenge->GetBillardSequence()->size(), 2u);
}

TEST_F(PackagedDataTest, MissingLevelFileIsNamedInTheLog) {
    UseFixtureLevels();
    testsupport::LogCapture log;
    EXPECT_FALSE(DataBase::LoadLevelData(GameMode::Mixed, 30).has_value());
    // The logged name is built from the mode and the level number: Mixed appears as 4 and the
    // level as 30.
    EXPECT_TRUE(log.Contains("Failed to load level 'Level/level_4_30'")) << log.Lines().at(0).text;
}

TEST_F(PackagedDataTest, StarLadderDeciphersWithTheConfiguredKey) {
    // Level 1 must not count as full already, or the loop below would end at once and check
    // nothing.
    ASSERT_FALSE(DataBase::IsFullStarLevel(1));
    const auto first = DataBase::GetStarRewardData(1);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->Origin, "event_star");
    EXPECT_FALSE(first->Rewards.empty());
    // Starting at 0 makes the first step need at least one star. After that each step must need
    // strictly more than the one before, so equal needs fail too.
    int previousNeed = 0;
    for (int step = 1; !DataBase::IsFullStarLevel(step); ++step) {
        const auto record = DataBase::GetStarRewardData(step);
        EXPECT_EQ(record->Level, step);
        EXPECT_GT(record->StarNeed, previousNeed) << step;
        previousNeed = record->StarNeed;
    }
}

TEST_F(PackagedDataTest, TourTableCoversConsecutiveLevels) {
    const auto first = DataBase::LoadTourDataByLevelId(1);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->StartLevelId, 1);
    auto next = DataBase::LoadTourDataByLevelId(first->FinishLevelId + 1);
    ASSERT_TRUE(next.has_value());
    // The second record starts right after the first one finishes, so there is neither a gap nor
    // an overlap between them.
    EXPECT_EQ(next->StartLevelId, first->FinishLevelId + 1);
}

TEST_F(PackagedDataTest, SettingsReachTheirUsers) {
    const engine::Settings settings(nlohmann::ordered_json::parse(
        R"({"data": {"encryptionKey": "k3y", "contentServerUrl": "https://cdn.test"},
            "support": {"email": "help@example.org"}})"));
    DataSettings::From(settings).Apply();
    EXPECT_EQ(GameDataEncryption::EncryptionKey(), "k3y");
    EXPECT_EQ(DataLoader::BaseUrl(), "https://cdn.test");
    EXPECT_EQ(MiscUtils::DefaultSupportAddress(), "help@example.org");

    // An empty key is rejected and the earlier one stays in force. The log names the setting at
    // fault but must not reveal the key in use.
    testsupport::LogCapture log;
    DataSettings::From(engine::Settings(nlohmann::ordered_json::parse(R"({"data": {"encryptionKey": ""}})")))
        .Apply();
    EXPECT_EQ(GameDataEncryption::EncryptionKey(), "k3y");
    EXPECT_TRUE(log.Contains("data.encryptionKey"));
    EXPECT_FALSE(log.Contains("k3y"));
}

} // namespace
} // namespace game
