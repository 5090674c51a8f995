/*
 * Has the real game program play a level record with a given shot list and checks the verdict that
 * comes back. The fixture supplies the program, the key from the game's settings and a scratch
 * folder; each test takes a hand-made level, alters it where needed and hands it to the replay
 * with its shots. A game that ran and lost is a result, while a game that could not run is an
 * error.
 */
#include "apps/levelc/generator/InGameReplay.h"
#include "apps/levelc/generator/LevelFit.h"

#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class InGameReplayTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto settings = engine::Settings::Load(engine::Resources::Root() / "settings.json", {});
        ASSERT_TRUE(settings.Ok());
        m_settings.billiards = BILLIARDS_EXE;
        m_settings.key = settings.Value().GetString("data.encryptionKey", "");
        m_settings.scratch = m_folder.Path();
    }
    game::LevelData HandMade(const char* name) {
        std::ifstream in(engine::Resources::Root().parent_path() / "content-src/levels" / name);
        std::stringstream text;
        text << in.rdbuf();
        auto record = levelc::RecordOf(nlohmann::ordered_json::parse(text.str()), name);
        EXPECT_TRUE(record.Ok()) << record.ErrorMessage();
        return record ? record.Value() : game::LevelData{};
    }
    // Only for text that parses: the result is taken out of the optional without a look at the
    // error.
    static game::ShotScript Script(const std::string& text) {
        std::string error;
        return *game::ShotScript::Parse(text, error);
    }

    engine::testutil::TempFolder m_folder;
    levelc::InGameReplaySettings m_settings;
};

// The game plays the packaged candidate, not the content's level of that id: moved to another slot of
// its group (level 7), Normal level 1 is still won by its shot.
TEST_F(InGameReplayTest, TheGameWinsALevelPackagedAtItsSlotWithItsWinningShots) {
    game::LevelData level = HandMade("level_0_1.json");
    level.SetLevelId(7);
    auto run =
        levelc::ReplayInGame(m_settings, level, Script(R"({"yaw": 23.5, "power": 0.4, "hit": [0, 0]})"));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_TRUE(run.Value().success) << run.Value().output;
    // The solver rates the same shot 4 because it counts the crown in; the game's result keeps the
    // crown apart and gives three stars.
    EXPECT_EQ(run.Value().stars, 3);

    // Turned away from the ball, the same shots lose the level.
    auto lost =
        levelc::ReplayInGame(m_settings, level,
                             Script(std::string(3, '\n') + R"({"yaw": 200, "power": 0.2, "hit": [0, 0]})"
                                                           "\n"
                                                           R"({"yaw": 200, "power": 0.2, "hit": [0, 0]})"
                                                           "\n"
                                                           R"({"yaw": 200, "power": 0.2, "hit": [0, 0]})"));
    // The three blank lines ahead of the shots must not count as shots or as bad input.
    ASSERT_TRUE(lost.Ok()) << lost.ErrorMessage();
    EXPECT_FALSE(lost.Value().success) << lost.Value().output;
}

TEST_F(InGameReplayTest, AChallengeLevelIsPackagedInAFileOfItsOwn) {
    game::LevelData level = HandMade("level_0_1.json");
    level.SetGameMode(game::GameMode::TargetPocket);
    // -1 names no pocket, so the shot that wins the level in Normal mode is expected to win here
    // as well.
    level.SetFirstGoalPocketId(-1);
    level.SetLevelId(12);
    auto run =
        levelc::ReplayInGame(m_settings, level, Script(R"({"yaw": 23.5, "power": 0.4, "hit": [0, 0]})"));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_TRUE(run.Value().success) << run.Value().output;
}

TEST_F(InGameReplayTest, AGameThatCannotRunIsAnErrorNamingIt) {
    // Nothing has been put in the temporary folder under this name, so there is no program to
    // start.
    m_settings.billiards = m_folder / "no-such-game";
    auto run = levelc::ReplayInGame(m_settings, HandMade("level_0_1.json"),
                                    Script(R"({"yaw": 23.5, "power": 0.4, "hit": [0, 0]})"));
    ASSERT_FALSE(run.Ok());
    EXPECT_NE(run.ErrorMessage().find("no-such-game"), std::string::npos) << run.ErrorMessage();
}

} // namespace
