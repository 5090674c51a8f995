/*
 * Runs level generation with a fake solver whose fields decide how many shots a solution needs,
 * how many must be left for three stars and from which try it wins, so the checks don't depend on
 * simulated play. One fixture loads the table catalogue and passes a mode and id through a worker.
 * Expected values are computed again with PlanOf or GenerateLayout from the same seed, mode, id
 * and try number. The other fixture plans jobs from files touched in a temporary folder. The last
 * test feeds job lines to a worker through a stream and reads back one JSON answer per line.
 */
#include "apps/levelc/generator/GenerationDriver.h"
#include "apps/levelc/generator/LevelFit.h"
#include "apps/levelc/generator/LevelWorker.h"

#include "engine/core/Resources.h"

#include "tests/apps/levelc/generator/FakeSolver.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using game::GameMode;
using Json = nlohmann::ordered_json;

class LevelWorkerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The four tables of the content, easiest first by id.
        auto tables = levelc::TableCatalogue::Load("no-table-list.json", engine::Resources::Root());
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with an
        // empty catalogue.
        ASSERT_TRUE(tables.Ok()) << tables.ErrorMessage();
        m_tables = std::move(tables).Value();
    }
    // Builds a new worker on each call but hands it the shared m_solver, so the solver's fields,
    // and what it has counted, carry over from one call to the next within a test.
    levelc::LevelOutcome Generate(GameMode mode, int id) {
        levelc::WorkerSettings settings;
        // Must match the leading 5 in the PlanOf and GenerateLayout calls below; with another seed
        // those would describe a different level from the one generated.
        settings.seed = 5;
        // The upper limit that the give-up test expects to see reported.
        settings.attempts = 4;
        levelc::LevelWorker worker(m_tables, m_solver, settings);
        return worker.Generate(mode, id);
    }

    levelc::TableCatalogue m_tables;
    levelctest::FakeSolver m_solver;
};

TEST_F(LevelWorkerTest, ALevelGetsTheShotsItsSolutionNeedsPlusTheCurvesSlack) {
    m_solver.need = 2;
    const levelc::LevelOutcome outcome = Generate(GameMode::Squence, 3);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    // The closing 0 stands for the first try, which is the one that wins here, so this is the plan
    // the worker used.
    const int slack = levelc::PlanOf(m_tables, {5, GameMode::Squence, 3, 0}).slack;
    // With a slack of zero the sum below would hold even if the worker left the slack out.
    EXPECT_GT(slack, 0);
    EXPECT_EQ(outcome.layout["cueNumber"], 2 + slack);
    EXPECT_EQ(outcome.slack, slack);
    EXPECT_EQ(outcome.attempts, 1);
    // The stored solution is the found shot list in the shot-file form, and reads back as it.
    EXPECT_EQ(outcome.solution, "{\"yaw\": 10.5, \"power\": 0.5, \"hit\": [0, 0.25]}\n"
                                "{\"yaw\": -3.25, \"power\": 0.8, \"hit\": [0, 0]}\n");
    // Parsing the text and writing it again must give the same bytes, so the stored form loses
    // nothing.
    std::string error;
    const auto read = game::ShotScript::Parse(outcome.solution, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(levelc::ShotFileText(*read), outcome.solution);
}

TEST_F(LevelWorkerTest, ANormalLevelGetsTheShotsItsSolutionNeedsForThreeStars) {
    m_solver.need = 2;
    m_solver.threeStarsLeft = 7; // shots left = given - 1
    const int id = 2000;
    const int slack = levelc::PlanOf(m_tables, {5, GameMode::Normal, id, 0}).slack;
    // Makes sure the usual count, 2 plus slack, leaves fewer than 7 shots. The worker then has to
    // raise the count for the stars instead of meeting them by luck.
    ASSERT_LT(2 + slack - 1, 7);
    const levelc::LevelOutcome outcome = Generate(GameMode::Normal, id);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    // 8 given leaves 8 - 1 = 7, the smallest count that reaches three stars.
    EXPECT_EQ(outcome.layout["cueNumber"], 8);

    m_solver.threeStarsLeft = 40; // out of reach
    const levelc::LevelOutcome unrated = Generate(GameMode::Normal, id);
    EXPECT_FALSE(unrated.ok);
    EXPECT_NE(unrated.error.find("stars"), std::string::npos) << unrated.error;
}

TEST_F(LevelWorkerTest, ALevelTheSolverCannotWinIsLaidOutAgainAndGivenUpAfterItsAttempts) {
    // The solver loses the first two tries and wins the third, which is why attempts reads 3.
    m_solver.winFrom = 3;
    const levelc::LevelOutcome third = Generate(GameMode::TargetBall, 50);
    ASSERT_TRUE(third.ok) << third.error;
    EXPECT_EQ(third.attempts, 3);
    // Builds what the first try laid out. Goals that differ from it show that a lost try leads to
    // a new layout, not to another solve of the same one.
    const Json firstTry = levelc::GenerateLayout(m_tables, {5, GameMode::TargetBall, 50, 0}).Value();
    EXPECT_NE(third.layout["goals"], firstTry["goals"]);

    // The solver has already counted the solves of the run above, so the count goes back to zero
    // before the second run; 99 then lies far beyond the four tries allowed.
    m_solver.solves = 0;
    m_solver.winFrom = 99;
    const levelc::LevelOutcome none = Generate(GameMode::TargetBall, 50);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.attempts, 4);
    EXPECT_NE(none.error.find("TargetBall level 50"), std::string::npos) << none.error;
}

// Needs no engine: planning is checked with settings and files alone.
class GenerationPlanTest : public ::testing::Test {
protected:
    // Creates the parent folders first, since ofstream doesn't. The unnamed stream closes at the
    // end of its statement, so the file is complete before jobs are planned.
    void Touch(const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "{}";
    }
    // Points both roots into the temporary folder, so the files a test touches are what the plan
    // finds there. Mode and range keep their defaults, which cover all levels.
    levelc::GenerateSettings Settings() {
        levelc::GenerateSettings settings;
        settings.layouts = m_folder / "levels";
        settings.solutions = m_folder / "solutions";
        return settings;
    }
    engine::testutil::TempFolder m_folder;
};

TEST_F(GenerationPlanTest, ChallengeModesComeFirstThenNormalAndFinishedOrHandMadeLevelsAreLeftOut) {
    levelc::GenerateSettings settings = Settings();
    // Normal 4 gets both files and counts as finished. Normal 5 gets a layout alone, so it still
    // needs solving. Mixed 2 has a solution but no layout and must be generated in full.
    Touch(levelc::LayoutPath(settings, GameMode::Normal, 4));
    Touch(levelc::SolutionPath(settings, GameMode::Normal, 4));
    Touch(levelc::LayoutPath(settings, GameMode::Normal, 5));
    Touch(levelc::SolutionPath(settings, GameMode::Mixed, 2)); // a solution without its layout

    const std::vector<levelc::LevelJob> jobs = levelc::PlanJobs(settings);
    // Gives the index of a job in the plan, or -1 if the level isn't planned, so one helper serves
    // both the presence and the order checks.
    const auto position = [&](GameMode mode, int id) {
        for (std::size_t i = 0; i < jobs.size(); ++i)
            if (jobs[i].mode == mode && jobs[i].levelId == id)
                return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(position(GameMode::Normal, 4), -1);
    // Fatal because the next line uses the position as an index, and -1 cast to size_t would reach
    // far outside the vector.
    ASSERT_GE(position(GameMode::Normal, 5), 0);
    EXPECT_TRUE(jobs[static_cast<std::size_t>(position(GameMode::Normal, 5))].solveOnly);
    EXPECT_FALSE(jobs[static_cast<std::size_t>(position(GameMode::Mixed, 2))].solveOnly);
    for (const auto& [mode, id] : levelc::HandMadeLevels())
        EXPECT_EQ(position(static_cast<GameMode>(mode), id), -1) << mode << ":" << id;
    // 2,040 Normal levels and 260 challenge levels, less the finished and the hand-made ones.
    EXPECT_EQ(jobs.size(), 2040u + 260u - 1u - levelc::HandMadeLevels().size());
    EXPECT_EQ(jobs.front().mode, GameMode::TargetBall);
    EXPECT_LT(position(GameMode::Mixed, 30), position(GameMode::Normal, 4 + 1));
    EXPECT_EQ(jobs.back().mode, GameMode::Normal);
    EXPECT_EQ(jobs.back().levelId, 2040);

    // Both ends of the range count: 7 to 9 covers three ids, and leaving out the hand-made one
    // gives two jobs.
    settings.mode = GameMode::Squence;
    settings.from = 7;
    settings.to = 9;
    const std::vector<levelc::LevelJob> some = levelc::PlanJobs(settings);
    ASSERT_EQ(some.size(), 2u); // Squence 8 is hand-made
    EXPECT_EQ(some[0].levelId, 7);
    EXPECT_EQ(some[1].levelId, 9);
}

TEST_F(LevelWorkerTest, AWorkerAnswersEachJobLineWithItsOutcome) {
    levelc::WorkerSettings settings;
    levelc::LevelWorker worker(m_tables, m_solver, settings);
    // Made with a seed of its own and sent inside the second job, so an answer that equals it
    // shows the worker took the layout as given.
    const Json layout = levelc::GenerateLayout(m_tables, {1, GameMode::TargetPocket, 4, 0}).Value();
    std::istringstream in(
        Json{{"mode", 2}, {"id", 3}}.dump() + "\n" +
        Json{{"mode", 2}, {"id", 4}, {"layout", layout}, {"source", "level_2_4.json"}}.dump() +
        "\nnot json\n");
    std::vector<Json> lines;
    // Each answer has to be a complete JSON text by itself, as Json::parse throws on anything
    // else.
    levelc::ServeJobs(worker, in, [&](const std::string& line) { lines.push_back(Json::parse(line)); });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["id"], 3);
    EXPECT_TRUE(lines[0]["ok"].get<bool>());
    // A layout that exists keeps its shots.
    EXPECT_EQ(lines[1]["id"], 4);
    EXPECT_TRUE(lines[1]["ok"].get<bool>());
    EXPECT_EQ(lines[1]["layout"], layout);
    // The unreadable line gets a failed outcome of its own, so whoever sent it still receives one
    // answer per line.
    EXPECT_FALSE(lines[2]["ok"].get<bool>());
    EXPECT_NE(lines[2]["error"].get<std::string>().find("not a level job"), std::string::npos);
}

} // namespace
