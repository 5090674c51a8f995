// What a replayed shot reports about the way its goal ball went in: a bank off a rail counts as a cushion
// shot, the jaws of the pocket a ball drops into do not.

#include "apps/levelc/generator/LevelFit.h"
#include "apps/levelc/solver/LevelSolver.h"

#include "engine/core/Resources.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// A Normal level on the classic table with the cue ball and goal balls where given.
game::LevelData Level(Json cue, Json goals) {
    Json balls = Json::array();
    int number = 1;
    for (const Json& spot : goals)
        balls.push_back({{"number", number++}, {"position", spot}, {"forward", {0.0, 0.0, 1.0}}});
    const Json layout{{"levelId", 7},
                      {"tableId", 1},
                      {"tableSkin", 1},
                      {"gameMode", "Normal"},
                      {"levelType", "Normal"},
                      {"cueNumber", 5},
                      {"cue", {{"position", cue}, {"forward", {0.0, 0.0, 1.0}}}},
                      {"goals", Json::array({{{"dependNumber", 0}, {"balls", balls}}})}};
    auto record = levelc::RecordOf(layout, "shot facts");
    EXPECT_TRUE(record.Ok()) << record.ErrorMessage();
    return record ? record.Value() : game::LevelData{};
}

game::ShotScript Script(const std::string& text) {
    std::string error;
    return *game::ShotScript::Parse(text, error);
}

class ShotFactsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto solver = levelc::LevelSolver::Create(engine::Resources::Root());
        ASSERT_TRUE(solver.Ok()) << solver.ErrorMessage();
        m_solver = std::move(solver).Value();
    }
    std::unique_ptr<levelc::LevelSolver> m_solver;
};

TEST_F(ShotFactsTest, ABankCountsAsACushionShotAndAStraightPotDoesNot) {
    // Ball 2 of this level goes in off the right rail into the left middle pocket.
    const game::LevelData level = Level({0.0, 0.0, -0.5}, Json::array({{-0.3, 0.0, 0.55}, {0.3, 0.0, 0.55}}));
    const levelc::Solution played =
        m_solver->Replay(level, Script(R"({"yaw": 344.41, "power": 0.55, "hit": [0, 0]}
{"yaw": 104.0, "power": 0.8, "hit": [0, 0]})"));
    ASSERT_TRUE(played.won);
    ASSERT_EQ(played.shots.size(), 2u);
    EXPECT_EQ(played.shots[0].goalsPotted, 1);
    EXPECT_FALSE(played.shots[0].cushion);
    EXPECT_FALSE(played.shots[0].combination);
    EXPECT_TRUE(played.shots[1].cushion);
}

// Slanting into the left middle pocket, the ball meets the pocket's far jaw and drops; struck a little
// finer, it comes off the near jaw and runs on into the bottom right corner.
TEST_F(ShotFactsTest, ThePocketsOwnJawIsNoCushionButAJawThatSendsTheBallOnIs) {
    const game::LevelData level = Level({-0.177, 0.0, 0.408}, Json::array({{-0.3, 0.0, 0.25}}));
    const levelc::Solution jaw =
        m_solver->Replay(level, Script(R"({"yaw": 222, "power": 0.45, "hit": [0, 0]})"));
    ASSERT_TRUE(jaw.won);
    EXPECT_FALSE(jaw.shots[0].cushion);
    EXPECT_FALSE(jaw.shots[0].combination);

    const levelc::Solution onward =
        m_solver->Replay(level, Script(R"({"yaw": 217.9, "power": 0.6, "hit": [0, 0]})"));
    ASSERT_TRUE(onward.won);
    EXPECT_TRUE(onward.shots[0].cushion);
}

} // namespace
