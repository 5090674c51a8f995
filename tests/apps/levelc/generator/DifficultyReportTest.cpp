/*
 * Checks how levels become a difficulty report: facts about single levels are gathered into bands
 * per mode, the bands are written as a page, and the page is read back into rows. One test feeds
 * made-up facts through that whole path. The other takes the facts from a level by replaying its
 * solution on a fake solver, whose replies depend on the level's number of shots.
 */
#include "apps/levelc/generator/DifficultyReport.h"

#include "engine/core/Resources.h"

#include "tests/apps/levelc/generator/FakeSolver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

using game::GameMode;

levelc::LevelFacts Facts(GameMode mode, int id, int slack, bool cushion, int table = 1) {
    levelc::LevelFacts facts;
    facts.mode = mode;
    facts.levelId = id;
    facts.goals = 2;
    facts.obstacles = id % 3;
    facts.waves = 1;
    facts.slack = slack;
    facts.cushionOrCombination = cushion;
    facts.tableId = table;
    return facts;
}

TEST(DifficultyReportTest, BandsOfAHundredNormalAndTenChallengeLevelsReadBackFromThePage) {
    const std::vector<levelc::Band> bands =
        levelc::BandsOf({Facts(GameMode::Squence, 3, 3, false), Facts(GameMode::Normal, 150, 2, true, 5),
                         Facts(GameMode::Normal, 101, 1, false), Facts(GameMode::Squence, 90, 0, true),
                         Facts(GameMode::Normal, 2040, 0, true)});
    // The input is in no order, and the bands come out by mode and then by first level. Level 2040
    // falls in the hundred from 2001, level 90 in the ten from 81.
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_EQ(bands[0].mode, GameMode::Normal);
    EXPECT_EQ(bands[0].first, 101);
    EXPECT_EQ(bands[0].last, 200);
    EXPECT_EQ(bands[0].levels, 2);
    // Averaged over the band's two levels: (2 + 1) / 2.
    EXPECT_DOUBLE_EQ(bands[0].slack, 1.5);
    EXPECT_DOUBLE_EQ(bands[0].cushionOrCombination, 0.5);
    EXPECT_EQ(bands[0].tables, (std::map<int, int>{{1, 1}, {5, 1}}));
    EXPECT_EQ(bands[1].first, 2001);
    EXPECT_EQ(bands[1].last, 2040); // the last band ends with the mode
    EXPECT_EQ(bands[2].mode, GameMode::Squence);
    EXPECT_EQ(bands[3].first, 81);

    const std::string page = levelc::ReportText(bands, {{1, "Classic"}, {5, "Long"}});
    EXPECT_NE(
        page.find("| Normal | 101-200 | 2 | 2.00 | 1.00 | 1.00 | 1.50 | 50% | 1 Classic (1), 5 Long (1) |"),
        std::string::npos)
        << page;
    auto rows = levelc::ReadReport(page);
    ASSERT_TRUE(rows.Ok()) << rows.ErrorMessage();
    ASSERT_EQ(rows.Value().size(), 4u);
    EXPECT_EQ(rows.Value()[3].mode, "Squence");
    EXPECT_EQ(rows.Value()[3].first, 81);
    EXPECT_DOUBLE_EQ(rows.Value()[3].slack, 0.0);
    EXPECT_DOUBLE_EQ(rows.Value()[3].cushionOrCombination, 1.0);
}

TEST(DifficultyReportTest, ALevelsFactsComeFromReplayingItsStoredSolution) {
    levelctest::FakeSolver solver;
    solver.need = 3;
    game::LevelData level;
    level.SetGameMode(GameMode::TargetBall);
    level.SetLevelId(4);
    level.SetCueNumber(5);
    level.SetTableId(2);
    level.SetGoalGroupDatas(
        std::vector<game::BillardGroupData>{{0, {{1, {}, {}}, {1, {}, {}}}}, {1, {{1, {}, {}}}}});
    level.SetObstacleGroupDatas(std::vector<game::BillardGroupData>{{0, {{7, {}, {}}}}});
    auto facts = levelc::FactsOf(solver, level, solver.script);
    ASSERT_TRUE(facts.Ok()) << facts.ErrorMessage();
    EXPECT_EQ(facts.Value().goals, 3);
    EXPECT_EQ(facts.Value().obstacles, 1);
    // Waves count the groups of both kinds, two of goal balls and one of obstacles.
    EXPECT_EQ(facts.Value().waves, 3);
    // The fake leaves 5 - (3 - 1) = 3 shots over, and the slack is one less.
    EXPECT_EQ(facts.Value().slack, 2);
    EXPECT_TRUE(facts.Value().cushionOrCombination);
    EXPECT_EQ(facts.Value().tableId, 2);

    // Two shots are below the three the fake needs, so the stored solution no longer wins and
    // there are no facts to give.
    level.SetCueNumber(2);
    auto stale = levelc::FactsOf(solver, level, solver.script);
    ASSERT_FALSE(stale.Ok());
    EXPECT_NE(stale.ErrorMessage().find("TargetBall level 4"), std::string::npos) << stale.ErrorMessage();
}

} // namespace
