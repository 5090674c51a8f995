// The level solver plays levels in process with the game's own table, balls, rules and controls: what it
// finds must win when the game itself replays it, a known shot list must report what it did, and a
// position restored at the turn must play a shot exactly as it played the first time.

#include "apps/billiards/MainScene.h"
#include "apps/levelc/solver/HeadlessRun.h"
#include "apps/levelc/solver/LevelSolver.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/GamePhysics.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/DataSettings.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelStep.h"
#include "tests/support/BitHash.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Yaw is in degrees, measured from the table's +z axis towards +x: 90 sends the cue ball along +x,
// and 18 aims about a third as far in x as in z. Fields of the shot not set here keep their
// defaults.
game::ScriptedShot Line(float yaw, float power, glm::vec2 hit = {0.0f, 0.0f}) {
    game::ScriptedShot shot;
    shot.yaw = yaw;
    shot.power = power;
    shot.hit = hit;
    return shot;
}

/// Every ball of the run bit for bit (place, turn, motion status, potted or not), the run's counters and
/// the next draws of its random source.
std::uint64_t Digest(const levelc::HeadlessRun& run) {
    // The balls come from the process-wide controller, and only the counters and the random source
    // from the run passed in. The digest therefore describes that run only while its balls are the
    // ones the controller holds, so it is taken while the run is alive.
    testsupport::BitHash hash;
    for (const auto& ref : game::BillardController::Instance()->allBillardLst) {
        const game::Billard* ball = ref.Get();
        const game::BillardPhysics* body = ball->physics();
        hash.Mix(static_cast<float>(ball->Number()));
        hash.Mix(body->position());
        hash.Mix(body->eulerAngles());
        hash.Mix(body->velocity());
        hash.Mix(body->angularVelocity());
        hash.Mix(static_cast<float>(body->state()));
        hash.Mix(ball->GetGameObject().ActiveSelf() ? 1.0f : 0.0f);
    }
    const game::StepData& data = run.Rules()->CurrentData();
    for (const std::int32_t value :
         {data.playStep, data.goalStep, data.restStep, data.loseStep, data.inRowNumber, data.maxRowNumber,
          data.currentTarget, data.currentBuffId})
        hash.Mix(static_cast<float>(value));
    hash.Mix(data.cueTarget);
    // The draw is made on a copy, so taking a digest does not move the run's own random source on;
    // a digest between two shots leaves the second unchanged.
    game::GameRandom random = *run.Flow().Random();
    // Twenty bits, at most 1048575, fit a float's 24-bit significand exactly; a full 32-bit draw
    // would be rounded, and two different draws could then mix as the same value.
    hash.Mix(static_cast<float>(random.NextU32() & 0xFFFFFu));
    return hash.Value();
}

class LevelSolverTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The game's own scene logs every step; the tests read what it did instead.
        engine::Log::SetEnabled(false);
        auto settings = engine::Settings::Load(engine::Resources::Root() / "settings.json", {});
        ASSERT_TRUE(settings.Ok()) << settings.ErrorMessage();
        game::DataSettings::From(settings.Value()).Apply();
        game::DataBase::ResetLoadedData();
        auto solver = levelc::LevelSolver::Create(engine::Resources::Root());
        ASSERT_TRUE(solver.Ok()) << solver.ErrorMessage();
        m_solver = std::move(solver.Value());
    }
    void TearDown() override {
        // The solver goes first, while the data, the application model and the engine it was made
        // with still stand; logging comes back on last, so the teardown stays quiet too.
        m_solver.reset();
        game::DataBase::ResetLoadedData();
        game::ApplicationModel::Reset();
        EngineFixture::TearDown();
        engine::Log::SetEnabled(true);
    }

    static game::LevelData Level(game::GameMode mode, int id) {
        std::optional<game::LevelData> level = game::DataBase::LoadLevelData(mode, id);
        EXPECT_TRUE(level.has_value()) << static_cast<int>(mode) << ":" << id;
        return level.value_or(game::LevelData{});
    }

    /// The lines the game prints replaying the shot list headless, the result last.
    std::vector<std::string> ReplayInGame(game::GameMode mode, int id, const game::ShotScript& script) {
        const auto shots = m_folder / "shots.jsonl";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the game is started to read it.
        std::ofstream(shots) << levelc::ShotScriptText(script);
        // The level is named by its mode's number and its id, so Normal level 1 is 0:1. Dropping
        // stderr leaves only the lines on standard output to be counted.
        const std::string command = std::string("'") + BILLIARDS_EXE + "' --headless --level " +
                                    std::to_string(static_cast<int>(mode)) + ":" + std::to_string(id) +
                                    " --shots '" + shots.string() + "' --data-dir '" +
                                    (m_folder / "data").string() + "' 2>/dev/null";
        std::vector<std::string> lines;
        FILE* out = popen(command.c_str(), "r");
        if (out == nullptr)
            return lines;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
            std::string line(buffer);
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            lines.push_back(line);
        }
        pclose(out);
        // One test replays several levels through the same folder; without this, the next game
        // would start with the data the previous one left.
        std::filesystem::remove_all(m_folder / "data");
        return lines;
    }

    engine::testutil::TempFolder m_folder;
    std::unique_ptr<levelc::LevelSolver> m_solver;
};

struct HandMade {
    game::GameMode mode;
    int id;
};

TEST_F(LevelSolverTest, SolvesTheHandMadeLevelsAndTheGameWinsWithWhatItFound) {
    for (const HandMade level : {HandMade{game::GameMode::Normal, 1}, HandMade{game::GameMode::Normal, 2},
                                 HandMade{game::GameMode::Normal, 3}, HandMade{game::GameMode::TargetBall, 1},
                                 HandMade{game::GameMode::TargetPocket, 1},
                                 HandMade{game::GameMode::Squence, 1}, HandMade{game::GameMode::Mixed, 1}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(level.mode)) + ":" + std::to_string(level.id));
        const levelc::Solution found = m_solver->Solve(Level(level.mode, level.id), {20.0, 4}, 1);
        ASSERT_TRUE(found.won);
        ASSERT_EQ(found.shots.size(), found.script.lines.size());
        EXPECT_GT(found.simulations, 0);
        // Only Normal levels are rated here: 3 is three stars and 4 the crown, so both pass. The
        // other modes report 0.
        if (level.mode == game::GameMode::Normal) {
            EXPECT_GE(found.star, 3);
        } else {
            EXPECT_EQ(found.star, 0);
        }
        const std::vector<std::string> lines = ReplayInGame(level.mode, level.id, found.script);
        // The game prints one line for each shot and then the result: a script of two shots gives
        // three lines, the last shot at index 1 and the result at index 2.
        ASSERT_EQ(lines.size(), found.script.lines.size() + 1);
        const nlohmann::json result = nlohmann::json::parse(lines.back(), nullptr, false);
        EXPECT_EQ(result.value("result", ""), "success") << lines.back();
        const nlohmann::json last = nlohmann::json::parse(lines[lines.size() - 2], nullptr, false);
        EXPECT_EQ(last.value("shotsLeft", -1), found.shotsLeft);
        if (level.mode == game::GameMode::Normal) {
            EXPECT_EQ(result.value("crown", false), found.star == 4);
        }
    }
}

TEST_F(LevelSolverTest, ReplayReportsWhatAKnownShotListDid) {
    const game::LevelData level = Level(game::GameMode::Normal, 1);
    game::ShotScript pot;
    pot.lines = {Line(23.5f, 0.4f)};
    const levelc::Solution won = m_solver->Replay(level, pot);
    EXPECT_TRUE(won.won);
    ASSERT_EQ(won.shots.size(), 1u);
    EXPECT_EQ(won.shots[0].goalsPotted, 1);
    EXPECT_FALSE(won.shots[0].cushion);
    EXPECT_FALSE(won.shots[0].combination);
    EXPECT_EQ(won.star, 4);
    // The winning shot is not taken off the count: the level gives three shots, as the losing list
    // below shows, and all three are still there after a win with the first.
    EXPECT_EQ(won.shotsLeft, 3);

    // Three shots away from the ball use the level's shots up: no win, nothing potted.
    game::ShotScript away;
    // 203.5 is 23.5 + 180 degrees, the exact opposite of the winning line above.
    away.lines = {Line(203.5f, 0.3f), Line(203.5f, 0.3f), Line(203.5f, 0.3f)};
    // The same solver has already played a win, so this also checks that nothing of it carries
    // over into the next replay.
    const levelc::Solution lost = m_solver->Replay(level, away);
    EXPECT_FALSE(lost.won);
    ASSERT_EQ(lost.shots.size(), 3u);
    for (const levelc::SolvedShot& shot : lost.shots)
        EXPECT_EQ(shot.goalsPotted, 0);
    EXPECT_EQ(lost.shotsLeft, 0);
}

// Level 1's table with the cue ball, goal ball 1 and obstacle ball 9 moved: what the balls met on the way.
TEST_F(LevelSolverTest, ReplayTellsCushionsAndCombinationsFromWhatTheBallsMet) {
    // Positions are given in the table's plane, x and then z. The two flags are what the replay
    // must report for the single shot, and without an obstacle the level keeps its own obstacle
    // groups.
    struct Case {
        const char* name;
        glm::vec2 cue;
        glm::vec2 goal;
        std::optional<glm::vec2> obstacle;
        game::ScriptedShot line;
        bool cushion;
        bool combination;
    };
    // The yaws follow from the positions. In the straight case the goal ball lies 0.3 in x and 0.9
    // in z from the cue ball, an angle of atan(0.3 / 0.9), about 18.4 degrees, close to the line's
    // 18. In the combination case all three balls lie on z = 0, so 90 sends the cue ball along the
    // row.
    const Case cases[] = {
        // The cue ball sends ball 9 straight onto ball 1, which drops in the right middle pocket.
        {"combination", {-0.2f, 0.0f}, {0.25f, 0.0f}, glm::vec2{0.05f, 0.0f}, Line(90.0f, 0.6f), false, true},
        // Ball 1 cut straight into the top right pocket.
        {"straight", {0.0f, -0.3f}, {0.3f, 0.6f}, std::nullopt, Line(18.0f, 0.7f), false, false},
        // The cue ball off the bottom cushion first, back up onto ball 1.
        {"bank", {0.0f, -0.3f}, {0.3f, 0.6f}, std::nullopt, Line(171.5f, 0.7f), true, false},
    };
    const auto at = [](int number, glm::vec2 p) {
        return game::BillardInitData{number, std::vector<float>{p.x, 0.0f, p.y},
                                     std::vector<float>{0.0f, 0.0f, 1.0f}};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::LevelData level = Level(game::GameMode::Normal, 1);
        level.SetCueBillardData(at(0, c.cue));
        level.SetGoalGroupDatas(std::vector<game::BillardGroupData>{{0, {at(1, c.goal)}}});
        if (c.obstacle)
            level.SetObstacleGroupDatas(std::vector<game::BillardGroupData>{{0, {at(9, *c.obstacle)}}});
        game::ShotScript script;
        script.lines = {c.line};
        const levelc::Solution played = m_solver->Replay(level, script);
        ASSERT_TRUE(played.won);
        ASSERT_EQ(played.shots.size(), 1u);
        EXPECT_EQ(played.shots[0].goalsPotted, 1);
        EXPECT_EQ(played.shots[0].cushion, c.cushion);
        EXPECT_EQ(played.shots[0].combination, c.combination);
    }
}

TEST_F(LevelSolverTest, ARestoredPositionPlaysAShotBitForBitAsTheFirstTime) {
    const game::LevelData level = Level(game::GameMode::Squence, 1);
    // Hard into the balls, off the cushions; then another shot entirely.
    const game::ScriptedShot hard = Line(12.0f, 1.0f, {0.3f, -0.4f});
    const game::ScriptedShot soft = Line(300.0f, 0.45f, {0.0f, 0.5f});
    // The first run lives in a scope of its own and is gone before the second starts, because both
    // play with the one controller's balls. What is compared later is copied out first.
    std::uint64_t fresh = 0;
    std::vector<int> freshPotted;
    {
        levelc::HeadlessRun run;
        std::string error;
        ASSERT_TRUE(run.Start(level, error)) << error;
        const levelc::ShotOutcome outcome = run.Play(hard);
        ASSERT_FALSE(outcome.over);
        fresh = Digest(run);
        freshPotted = outcome.potted;
    }
    levelc::HeadlessRun run;
    std::string error;
    ASSERT_TRUE(run.Start(level, error)) << error;
    const std::optional<game::RunSnapshot> start = run.Save();
    ASSERT_TRUE(start.has_value());
    const std::uint64_t atStart = Digest(run);
    // The hard shot is among the three, so one restore has to undo the very shot that is compared
    // later. The soft one comes last, so the repeat does not directly follow a restore from its
    // own twin.
    for (const game::ScriptedShot& other : {soft, hard, soft}) {
        (void)run.Play(other);
        ASSERT_TRUE(run.Restore(*start));
        EXPECT_EQ(Digest(run), atStart);
    }
    // Playing on also shows state the digest does not read: anything left over from the earlier
    // shots that influences the balls would change where they end.
    const levelc::ShotOutcome again = run.Play(hard);
    EXPECT_EQ(again.potted, freshPotted);
    EXPECT_EQ(Digest(run), fresh);
}

// The strike the run hands the balls is the one the scripted hand of the game gives through the table
// screen's controls, to the bit, for shot lines whose numbers fall between the slider's and the pad's
// pixels.
TEST_F(LevelSolverTest, StrikesAsTheGamesScriptedHandDoes) {
    game::ShotScript script;
    script.lines = {Line(123.457f, 0.613f, {0.213f, -0.377f}), Line(301.001f, 0.997f, {-0.66f, 0.41f})};
    std::vector<game::BillardPhysicsData> inGame;
    {
        ASSERT_TRUE(game::GamePhysics::Start(engine::EngineSettings{}.fixedDeltaTime).Ok());
        game::ApplicationModel::Reset();
        billiards::MainScene scene(GetEngine(), nullptr);
        ASSERT_TRUE(scene.Load());
        std::string error;
        ASSERT_TRUE(scene.StartLevel(game::GameMode::Normal, 3, error, false)) << error;
        game::GameManager::Instance()->onStrikeReport = [&inGame](const game::BillardPhysicsData& strike) {
            inGame.push_back(strike);
        };
        bool done = false;
        int shots = 0;
        // The search includes both quotation marks, so a key such as shotsLeft is not counted;
        // each matching line adds one.
        scene.PlayShots(
            script,
            [&shots](const std::string& line) { shots += line.find("\"shot\"") != std::string::npos; },
            [&done] { done = true; });
        // Stops at the script's end or at the second shot's line, whichever comes first. The limit
        // of 7200 frames keeps the test from hanging if neither happens.
        for (int frame = 0; frame < 60 * 120 && !done && shots < 2; ++frame)
            Frames(1);
    }
    ASSERT_EQ(inGame.size(), 2u);
    // The scene's scope has ended by now, so the headless run does not share the game's objects
    // with a live scene.
    levelc::HeadlessRun run;
    std::string error;
    ASSERT_TRUE(run.Start(Level(game::GameMode::Normal, 3), error)) << error;
    std::vector<game::BillardPhysicsData> headless;
    run.Flow().onStrikeReport = [&headless](const game::BillardPhysicsData& strike) {
        headless.push_back(strike);
    };
    for (const game::ScriptedShot& line : script.lines)
        (void)run.Play(line);
    ASSERT_EQ(headless.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        testsupport::BitHash a;
        testsupport::BitHash b;
        // Both strikes go through the same three mixes, the address of the hash choosing the
        // source, so the two sides cannot differ in what is hashed or in what order.
        for (auto* hash : {&a, &b}) {
            const game::BillardPhysicsData& strike = hash == &a ? inGame[i] : headless[i];
            hash->Mix(strike.position());
            hash->Mix(strike.velocity());
            hash->Mix(strike.angularVelocity());
        }
        EXPECT_EQ(a.Value(), b.Value()) << "shot " << i + 1;
    }
}

// The code stays -1 when the program could not be started, and is -1 too when it did not exit by
// itself; that matches none of the exit codes the tests expect.
struct Command {
    int code = -1;
    std::string out;
};

/// Runs levelc from the repository root (where the tests run) with the arguments; stderr goes with stdout.
Command Levelc(const std::string& arguments) {
    Command result;
    const std::string command = std::string("'") + LEVELC_SOLVE_EXE + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        result.out += buffer;
    const int status = pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(LevelcSolveTest, WritesTheWinningShotFileAndNamesWhatItCannotSolve) {
    engine::testutil::TempFolder folder;
    const auto file = folder / "0_1.jsonl";
    const Command solved = Levelc("solve 0:1 --budget 10 --out '" + file.string() + "'");
    ASSERT_EQ(solved.code, 0) << solved.out;
    EXPECT_NE(solved.out.find(R"("level":"0:1","won":true)"), std::string::npos) << solved.out;
    std::string error;
    const std::optional<game::ShotScript> script = game::ShotScript::Load(file.string(), error);
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_FALSE(script->lines.empty());

    // Exit code 1 stands for a level that cannot be loaded, 2 for an argument that names no level:
    // 7 is not a mode. The failed solve must not leave an output file behind either.
    const Command missing = Levelc("solve 1:999 --out '" + (folder / "none.jsonl").string() + "'");
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.out.find("Level 1:999 cannot be loaded"), std::string::npos) << missing.out;
    EXPECT_FALSE(std::filesystem::exists(folder / "none.jsonl"));
    const Command badMode = Levelc("solve 7:1");
    EXPECT_EQ(badMode.code, 2);
    EXPECT_NE(badMode.out.find("MODE:ID"), std::string::npos) << badMode.out;
}

} // namespace
