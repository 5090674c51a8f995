/*
 * Plays short runs of a level with the drops reported by hand, so no ball has to roll. A test
 * builds a level record and starts a run, then begins a shot, pots the balls, ends the shot and,
 * where new balls may be due, places the waves. This order matters: beginning a shot takes the
 * snapshot that undo returns to, and ending it charges the shot and settles the counters the waves
 * depend on. The pocketing rules, the waves and undo are checked through tables of cases, the
 * combo, the heart, the prop locks and a run's start and end in tests of their own.
 */
#include "game/levels/LevelStep.h"

#include "tests/game/levels/LevelRunScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using leveltest::Ball;
using leveltest::Group;
using leveltest::LevelRunScene;

// What drops in a shot: a goal ball by its index in the goal group, the obstacle ball or the cue ball.
constexpr int kCue = -1;
// Both markers are negative so that they cannot be mistaken for an index into the goal group.
constexpr int kObstacle = -2;
// The order of drops in a list is the order in which they are reported, and it changes the result:
// in a sequence level, 1 then 2 counts both balls, 2 then 1 counts one.
struct Drop {
    int ball;
    int pocketId;
};

// Gives the outcome as a word, so a failed comparison prints "revive" instead of a bare number.
const char* OutcomeName(ShotOutcome outcome) {
    switch (outcome) {
    case ShotOutcome::Complete:
        return "complete";
    case ShotOutcome::NextShot:
        return "next shot";
    case ShotOutcome::Revive:
        return "revive";
    case ShotOutcome::Fail:
        return "fail";
    }
    return "?";
}

// One shot on a fresh run and what it must lead to. The cases are filled by position and most
// fields are plain ints, so swapping two fields would still build while giving the cases another
// meaning.
struct PotCase {
    const char* name;
    GoalType goalType;
    std::vector<int> goals; // goal numbers of the one goal group
    int firstPocket;        // -1: no target pocket
    int cueNumber;
    int heartPocket; // -1: no heart on the table
    std::vector<Drop> drops;
    // Expected during the shot.
    int stepRow;
    // Goal balls that dropped against the level's rule and wait to be put back on the table.
    int returned;
    // Goes up from the second counted ball of a shot on, so two counted balls give 1.
    int multiShots;
    // Expected after the shot.
    int goalStep;
    // Shots left. A scoring shot costs none, a miss one and a potted cue ball two, but the count
    // stops at 0: with one shot left, potting the cue ball gives 0 and not -1.
    int rest;
    // The streak carried into the next shot. A potted cue ball sets it to 0 even when goal balls
    // counted in the same shot.
    int inRow;
    // Missed shots. A potted cue ball adds 1 here although it takes two shots from the rest.
    int lose;
    int targetPocket; // the aim pocket after the shot
    bool heartCollected;
    ShotOutcome outcome;
};

class PocketingRulesTest : public LevelRunScene {};

TEST_F(PocketingRulesTest, EachPottedBallCountsIsReturnedOrChargedByTheLevelsRule) {
    using enum GoalType;
    const ShotOutcome next = ShotOutcome::NextShot;
    const PotCase cases[] = {
        // name, type, goals, target pocket, shots, heart, drops | stepRow returned multi | goals rest row
        // lose
        {"normal: any goal ball counts",
         Normal,
         {1, 2, 3},
         -1,
         5,
         -1,
         {{1, 2}},
         1,
         0,
         0,
         1,
         5,
         1,
         0,
         2,
         false,
         next},
        {"sequence: the goal in turn counts",
         Sequentially,
         {1, 2, 3},
         -1,
         5,
         -1,
         {{0, 2}},
         1,
         0,
         0,
         1,
         5,
         1,
         0,
         2,
         false,
         next},
        {"sequence: a goal out of turn is returned",
         Sequentially,
         {1, 2, 3},
         -1,
         5,
         -1,
         {{1, 2}},
         0,
         1,
         0,
         0,
         4,
         0,
         1,
         2,
         false,
         next},
        {"sequence: 2 then 1, only 1 counts",
         Sequentially,
         {1, 2, 3},
         -1,
         5,
         -1,
         {{1, 2}, {0, 3}},
         1,
         1,
         0,
         1,
         5,
         1,
         0,
         2,
         false,
         next},
        {"sequence: 1 then 2, both count",
         Sequentially,
         {1, 2, 3},
         -1,
         5,
         -1,
         {{0, 2}, {1, 3}},
         2,
         0,
         1,
         2,
         5,
         2,
         0,
         2,
         false,
         next},
        {"target: every ball of the shared number counts",
         Target,
         {5, 5, 5},
         -1,
         5,
         -1,
         {{2, 0}, {0, 1}},
         2,
         0,
         1,
         2,
         5,
         2,
         0,
         0,
         false,
         next},
        {"target pocket: a goal in another pocket is returned",
         Normal,
         {1, 2, 3},
         0,
         5,
         -1,
         {{0, 1}},
         0,
         1,
         0,
         0,
         4,
         0,
         1,
         0,
         false,
         next},
        {"target pocket: a goal in it counts",
         Normal,
         {1, 2, 3},
         0,
         5,
         -1,
         {{0, 0}},
         1,
         0,
         0,
         1,
         5,
         1,
         0,
         0,
         false,
         next},
        {"target pocket: the goal in turn elsewhere is returned",
         Sequentially,
         {1, 2, 3},
         0,
         5,
         -1,
         {{0, 1}},
         0,
         1,
         0,
         0,
         4,
         0,
         1,
         0,
         false,
         next},
        {"unknown target pocket: the first goal fixes it",
         Normal,
         {1, 2, 3},
         7,
         5,
         -1,
         {{0, 3}, {1, 4}},
         1,
         1,
         0,
         1,
         5,
         1,
         0,
         3,
         false,
         next},
        {"obstacle: changes nothing, the shot is missed",
         Normal,
         {1, 2, 3},
         -1,
         5,
         -1,
         {{kObstacle, 2}},
         0,
         0,
         0,
         0,
         4,
         0,
         1,
         -1,
         false,
         next},
        {"cue ball: two shots",
         Normal,
         {1, 2, 3},
         -1,
         5,
         -1,
         {{kCue, 2}},
         0,
         0,
         0,
         0,
         3,
         0,
         1,
         -1,
         false,
         next},
        {"cue ball with two goals: they stay potted, the shot is missed",
         Normal,
         {1, 2, 3},
         -1,
         5,
         -1,
         {{0, 2}, {1, 3}, {kCue, 4}},
         2,
         0,
         1,
         2,
         3,
         0,
         1,
         2,
         false,
         next},
        {"cue ball with one shot left: none left, revive",
         Normal,
         {1, 2, 3},
         -1,
         1,
         -1,
         {{kCue, 2}},
         0,
         0,
         0,
         0,
         0,
         0,
         1,
         -1,
         false,
         ShotOutcome::Revive},
        {"miss with one shot left: revive",
         Normal,
         {1, 2, 3},
         -1,
         1,
         -1,
         {},
         0,
         0,
         0,
         0,
         0,
         0,
         1,
         -1,
         false,
         ShotOutcome::Revive},
        {"heart pocket: an obstacle collects the heart, the miss is paid back",
         Normal,
         {1, 2, 3},
         -1,
         5,
         2,
         {{kObstacle, 2}},
         0,
         0,
         0,
         0,
         5,
         0,
         1,
         -1,
         true,
         next},
        {"heart pocket: a returned goal collects it too",
         Sequentially,
         {1, 2, 3},
         -1,
         5,
         3,
         {{2, 3}},
         0,
         1,
         0,
         0,
         5,
         0,
         1,
         3,
         true,
         next},
        {"heart elsewhere: not collected",
         Normal,
         {1, 2, 3},
         -1,
         5,
         4,
         {{kObstacle, 2}},
         0,
         0,
         0,
         0,
         4,
         0,
         1,
         -1,
         false,
         next},
        {"heart and the cue ball: the heart is lost",
         Normal,
         {1, 2, 3},
         -1,
         5,
         2,
         {{kCue, 2}},
         0,
         0,
         0,
         0,
         3,
         0,
         1,
         -1,
         true,
         next},
        {"the last goal: complete, the shot is not charged",
         Normal,
         {1, 2},
         -1,
         5,
         -1,
         {{0, 2}, {kCue, 3}, {1, 4}},
         2,
         0,
         1,
         2,
         5,
         2,
         0,
         2,
         false,
         ShotOutcome::Complete},
    };
    for (const PotCase& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<BillardInitData> goals;
        // Puts the goals at x -0.2, 0 and 0.2, away from the obstacle at z 0.5. The spots do not
        // influence the drops, which are reported directly.
        for (std::size_t i = 0; i < k.goals.size(); ++i)
            goals.push_back(Ball(k.goals[i], -0.2f + 0.2f * static_cast<float>(i), 0.2f));
        const LevelData level =
            MakeLevel(k.goalType, k.firstPocket, goals, {Ball(9, 0.0f, 0.5f)}, k.cueNumber);
        LevelStep& step = Start(level);
        // Cleared after the start, so the counts below belong to this shot alone. Assigning keeps
        // the same objects in place, which matters because their addresses are installed in the
        // fixture's SetUp.
        effects = {};
        flow = {};
        BeginShot();
        // The heart is put up directly, without the combo that would otherwise earn it, so its
        // rules can be checked with a single shot.
        if (k.heartPocket >= 0)
            step.Heart().ShowBuff(ExtraShotBuff, pocket(k.heartPocket));
        for (const Drop& drop : k.drops)
            Pot(drop.ball == kCue        ? cue()
                : drop.ball == kObstacle ? obstacle(0)
                                         : goal(std::size_t(drop.ball)),
                drop.pocketId);

        // Everything up to EndShot is checked while the shot is still open: drops are counted at
        // once, whereas shots left, streak and misses are settled at its end.
        EXPECT_EQ(step.GetStepInRow(), k.stepRow);
        EXPECT_EQ(static_cast<int>(step.PocketedReturnLst().size()), k.returned);
        EXPECT_EQ(effects.multiShots, k.multiShots);
        // Counted goal balls alone burst and report a goal change; a returned ball, an obstacle or
        // the cue ball does neither.
        EXPECT_EQ(effects.bursts, k.stepRow);
        EXPECT_EQ(flow.goalChanges, k.stepRow);
        // Has to be read before EndShot, which clears the heart. Collected does not yet mean paid:
        // with the cue ball potted the heart counts as collected, yet 5 shots go down to 3 with
        // nothing paid back.
        EXPECT_EQ(step.Heart().IsCollected(), k.heartCollected);
        const int potsOfCue = static_cast<int>(
            std::count_if(k.drops.begin(), k.drops.end(), [](const Drop& d) { return d.ball == kCue; }));
        EXPECT_EQ(sound.cuePotted, potsOfCue);

        const ShotOutcome outcome = EndShot();
        EXPECT_EQ(step.GoalStep(), k.goalStep);
        EXPECT_EQ(step.CueRest(), k.rest);
        EXPECT_EQ(step.GetCurrentInRow(), k.inRow);
        EXPECT_EQ(step.CurrentData().loseStep, k.lose);
        // A pocket fixed by the level stays, whatever drops. With none fixed, the first goal ball
        // to drop sets the aim pocket, even when it is returned, while an obstacle or the cue ball
        // leaves it at -1. Pocket 7 does not exist on this six-pocket table, so the first goal's
        // pocket 3 becomes the target, and the second goal, dropping into 4, is returned.
        EXPECT_EQ(step.TargetPocketId(),
                  k.firstPocket >= 0 && k.firstPocket != 7 ? k.firstPocket : k.targetPocket);
        EXPECT_TRUE(step.PocketedReturnLst().empty());
        // One side is made a std::string so that the texts are compared and not two pointers.
        EXPECT_EQ(OutcomeName(outcome), std::string(OutcomeName(k.outcome)));
        if (outcome != ShotOutcome::Complete) {
            // Returned balls and the cue ball are back on the table; counted goal balls stay potted.
            EXPECT_NE(cue().PhysicsState(), BillardState::pocketed);
            int potted = 0;
            for (const auto& ref : controller().goalBillardLst)
                potted += ref->PhysicsState() == BillardState::pocketed ? 1 : 0;
            EXPECT_EQ(potted, k.goalStep);
            EXPECT_EQ(step.PlayStep(), 1);
        } else {
            // A shot that completes the level is not counted as played, just as it is not charged.
            EXPECT_EQ(step.PlayStep(), 0);
        }
        // The sounds are cleared here, at the end of a case, so that cuePotted starts the next one
        // at zero.
        sound = {};
    }
}

// [SECTION] Waves

struct WaveCase {
    const char* name;
    // Chooses what a goal group's dependNumber is measured against: shots played when true, goals
    // counted when false. obstaclesByShots does the same for the obstacle groups.
    bool goalsByShots;
    // The dependNumber of the second goal group. The value 99 is out of reach in these cases and
    // keeps that wave away while the obstacles are tested.
    int goalDepend;
    bool obstaclesByShots;
    int obstacleDepend;
    std::vector<std::vector<Drop>> shots;
    // Sizes of the ball list, so potted balls are included, and one entry more than there are
    // shots. In the early wave case both balls are potted and the size still goes from 2 to 3.
    std::vector<int> goalsPlaced; // at the start, then after each shot
    std::vector<int> obstaclesPlaced;
};

class WaveTest : public LevelRunScene {};

// For example, a goal wave with dependNumber 3 stays away after the first and second miss and
// comes after the third. The same wave comes after one shot if that shot pots both goal balls,
// since there would be nothing left to play for.
TEST_F(WaveTest, WavesComeByShotsPlayedOrGoalsCountedAndGoalsAlsoWhenNoneIsLeft) {
    const std::vector<Drop> miss;
    const WaveCase cases[] = {
        {"goal wave after the third shot", true, 3, true, 0, {miss, miss, miss}, {2, 2, 2, 3}, {1, 1, 1, 1}},
        {"goal wave early: no counting goal ball left", true, 3, true, 0, {{{0, 2}, {1, 3}}}, {2, 3}, {1, 1}},
        {"goal wave after the first goal counted", false, 1, true, 0, {miss, {{1, 2}}}, {2, 2, 3}, {1, 1, 1}},
        {"obstacle wave after the first goal counted",
         false,
         99,
         false,
         1,
         {miss, {{0, 2}}},
         {2, 2, 2},
         {0, 0, 1}},
        {"obstacle wave after two shots", false, 99, true, 2, {miss, miss, miss}, {2, 2, 2, 2}, {0, 0, 1, 1}},
    };
    for (const WaveCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Nine shots are more than any case can use up by missing, so no run ends in a revive
        // before its waves have been seen.
        LevelData level = MakeLevel(GoalType::Normal, -1, {Ball(1, -0.2f, 0.2f), Ball(2, 0.2f, 0.2f)}, {}, 9);
        // MakeLevel gives one group, due from the start. It is copied into the new list before the
        // setter replaces the old one, and the second group follows it.
        level.SetGoalGroupDatas(std::vector<BillardGroupData>{*level.GoalGroupDatas()->begin(),
                                                              Group(k.goalDepend, {Ball(3, 0.0f, 0.4f)})});
        level.SetObstacleGroupDatas(
            std::vector<BillardGroupData>{Group(k.obstacleDepend, {Ball(9, 0.0f, 0.6f)})});
        level.SetGoalDependCueNumber(k.goalsByShots);
        level.SetObstacleDependCueNumber(k.obstaclesByShots);
        LevelStep& step = Start(level);
        // Start has already placed the waves that were due, so the first entries describe the
        // table before any shot.
        std::vector<int> goals{static_cast<int>(controller().goalBillardLst.size())};
        std::vector<int> obstacles{static_cast<int>(controller().obstacleBillardLst.size())};
        for (const std::vector<Drop>& shot : k.shots) {
            BeginShot();
            // Drops in these cases name goal balls by index; the markers for cue ball and obstacle
            // are not translated here.
            for (const Drop& drop : shot)
                Pot(goal(static_cast<std::size_t>(drop.ball)), drop.pocketId);
            ASSERT_EQ(EndShot(), ShotOutcome::NextShot);
            // Comes after EndShot because a wave depends on the played and counted numbers that
            // the accounting has just updated.
            PlaceWaves();
            goals.push_back(static_cast<int>(controller().goalBillardLst.size()));
            obstacles.push_back(static_cast<int>(controller().obstacleBillardLst.size()));
        }
        EXPECT_EQ(goals, k.goalsPlaced);
        EXPECT_EQ(obstacles, k.obstaclesPlaced);
        // A released goal ball counts at once, and the group list's end releases nothing more.
        EXPECT_EQ(step.GoalRestInTable(), goals.back() - step.GoalStep());
        // Once the third ball is on the table both goal groups are used up and no further one may
        // be offered. Where that wave never came, the size stays 2 and the check passes by itself.
        EXPECT_FALSE(step.GetCurrentGoalGroupData().has_value() && goals.back() == 3);
    }
}

// [SECTION] Undo

void ExpectSameRun(const StepData& got, const StepData& want) {
    // Compares the run field by field, so a counter added to StepData is covered only when it is
    // added here too. The shots left and the prop locks are left out on purpose: undo does not
    // simply restore them, and the caller checks them separately.
    EXPECT_EQ(got.playStep, want.playStep);
    EXPECT_EQ(got.goalStep, want.goalStep);
    EXPECT_EQ(got.goalGroupIndex, want.goalGroupIndex);
    EXPECT_EQ(got.obstacleGroupIndex, want.obstacleGroupIndex);
    EXPECT_EQ(got.currentTarget, want.currentTarget);
    EXPECT_EQ(got.pocket, want.pocket);
    EXPECT_EQ(got.cueTarget, want.cueTarget);
    EXPECT_EQ(got.inRowNumber, want.inRowNumber);
    EXPECT_EQ(got.stepRowNumber, want.stepRowNumber);
    EXPECT_EQ(got.maxRowNumber, want.maxRowNumber);
    EXPECT_EQ(got.loseStep, want.loseStep);
    EXPECT_EQ(got.allBillardLst, want.allBillardLst);
    EXPECT_EQ(got.currentBuffId, want.currentBuffId);
}

class UndoTest : public LevelRunScene {};

// Undo puts the counters back but not the shots left; it adds one to what the undone shot left
// over. From 5 shots, a scoring shot stays at 5 and undo gives 6, a miss goes to 4 and back to 5,
// a potted cue ball goes to 3 and undo gives only 4.
TEST_F(UndoTest, UndoRestoresTheSnapshotsCountersAndGivesOneShotOnTopOfTheShotsLeft) {
    struct Case {
        const char* name;
        std::vector<Drop> drops;
        int restAfterShot;
        int restAfterUndo;
    };
    const Case cases[] = {
        {"undone scoring shot: one more than before", {{1, 3}}, 5, 6},
        {"undone miss: as before", {}, 4, 5},
        {"undone cue ball pot: one fewer than before", {{1, 3}, {kCue, 4}}, 3, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LevelStep& step = Start(MakeLevel(GoalType::Normal, -1,
                                          {Ball(1, -0.2f, 0.2f), Ball(2, 0.0f, 0.2f), Ball(3, 0.2f, 0.2f)}));
        EXPECT_FALSE(step.CanStepBack());
        step.StepBack(); // nothing to undo yet
        EXPECT_EQ(step.CueRest(), 5);
        // A first shot that leaves something to restore: a goal, a combo, an aim pocket.
        BeginShot();
        Pot(goal(0), 2);
        EndShot();
        PlaceWaves();
        // Locks the hold prop before the snapshot is taken. The next shot releases it, so finding
        // it locked again after the undo shows that the lock came from the snapshot.
        step.UseLockProp(StepData::kHoldProp);
        // A copy of the state just before the shot begins, which is the state undo has to bring
        // back.
        const StepData before = step.CurrentData();
        // If the streak were still zero here, the comparison after the undo could not tell whether
        // it had been restored.
        ASSERT_EQ(before.inRowNumber, 1);

        BeginShot();
        // The snapshot exists from the beginning of the shot, so undo is possible even before the
        // balls are accounted for.
        ASSERT_TRUE(step.CanStepBack());
        for (const Drop& drop : k.drops)
            Pot(drop.ball == kCue ? cue() : goal(static_cast<std::size_t>(drop.ball)), drop.pocketId);
        EndShot();
        PlaceWaves();
        EXPECT_EQ(step.CueRest(), k.restAfterShot);
        // False means that the back prop is free to use, as there is now a shot to take back.
        EXPECT_FALSE(step.GetCurrentPropStatusDic().at(StepData::kBackProp));

        step.StepBack();
        ExpectSameRun(step.CurrentData(), before);
        EXPECT_EQ(step.CueRest(), k.restAfterUndo);
        EXPECT_FALSE(step.CanStepBack());
        // The undo consumed the snapshot, so the back prop is locked again, while the hold prop
        // returns to its locked state.
        const std::map<std::int32_t, bool> locks{
            {StepData::kHoldProp, true}, {StepData::kAimProp, false}, {StepData::kBackProp, true}};
        EXPECT_EQ(step.GetCurrentPropStatusDic(), locks);
        step.StepBack(); // one undo per shot
        EXPECT_EQ(step.CueRest(), k.restAfterUndo);
    }
}

// A copied state must not share its ball list or lock table with its source. The undo test depends
// on this: its saved state would otherwise change along with the run it is compared with.
TEST(StepDataTest, CopyHasItsOwnListsHoldingTheSameBalls) {
    StepData source;
    source.restStep = 4;
    source.maxRowNumber = 7;
    source.allBillardLst.resize(2);
    source.propLockStatusDic[StepData::kAimProp] = true;
    StepData copy(source);
    copy.allBillardLst.pop_back();
    copy.propLockStatusDic[StepData::kAimProp] = false;
    EXPECT_EQ(source.allBillardLst.size(), 2u);
    EXPECT_TRUE(source.propLockStatusDic.at(StepData::kAimProp));
    EXPECT_EQ(copy.maxRowNumber, 7);
    EXPECT_EQ(copy.restStep, 4);
}

// [SECTION] Combo, heart and props

class ComboTest : public LevelRunScene {};

TEST_F(ComboTest, ComboOfThreeShowsTheHeartWhichAnObstacleCollectsForAShot) {
    LevelStep& step = Start(MakeLevel(GoalType::Normal, -1,
                                      {Ball(1, -0.3f, 0.1f), Ball(2, -0.1f, 0.1f), Ball(3, 0.1f, 0.1f),
                                       Ball(4, 0.3f, 0.1f), Ball(5, 0.0f, 0.35f)},
                                      {Ball(9, 0.0f, -0.2f)}));
    // The fixed seed repeats the same choice of pocket in each test run. The checks still ask the
    // run which pocket it chose, so they do not depend on the seed's result.
    GameRandom random{11};
    BeginShot();
    Pot(goal(0), 2);
    Pot(goal(1), 3);
    Pot(goal(2), 4);
    // Three balls in one shot give two multi shot effects, for the second and the third ball.
    EXPECT_EQ(effects.multiShots, 2);
    EXPECT_EQ(effects.inRowBanners, 2); // asked from the second ball on; shown by the view above 2
    EndShot();
    PlaceWaves();
    // The combo has earned the heart, but the run merely remembers its id so far; the heart
    // appears on the table with the next choice of an aim pocket.
    EXPECT_EQ(step.CurrentData().currentBuffId, ExtraShotBuff);
    EXPECT_EQ(step.GetMaxCombo(), 3);
    EXPECT_EQ(step.CueRest(), 5);

    step.FreshAimPocket(random);
    ASSERT_NE(step.TragetPocket(), nullptr);
    EXPECT_TRUE(step.Heart().IsStanding());
    // The heart stands at the aim pocket itself, so the run's target pocket can be used below to
    // collect it.
    EXPECT_EQ(step.Heart().pocket.Get(), step.TragetPocket());
    EXPECT_EQ(effects.shownBuffs, std::vector<std::int32_t>{ExtraShotBuff});

    // A missed shot whose obstacle drops into the heart's pocket: charged 1, paid 1.
    BeginShot();
    Pot(obstacle(0), step.TargetPocketId());
    // The pick-up effect plays at the drop, before EndShot pays the extra shot.
    EXPECT_EQ(effects.buffsGot, 1);
    EndShot();
    EXPECT_EQ(step.CueRest(), 5);
    EXPECT_EQ(step.CurrentData().loseStep, 1);
    // After the pay-out the heart is neither standing nor collected and has lost its id, so the
    // next shot cannot pay it a second time.
    EXPECT_FALSE(step.Heart().IsStanding() || step.Heart().IsCollected());
    EXPECT_EQ(step.Heart().buffId, kNoBuff);
    EXPECT_EQ(step.CurrentData().currentBuffId, kNoBuff); // the miss broke the combo
    // The best combo outlives the miss that ended the running one.
    EXPECT_EQ(step.GetMaxCombo(), 3);

    PlaceWaves();
    step.FreshAimPocket(random);
    // With no buff id left, choosing a new aim pocket puts up no heart, and the list of shown
    // buffs stays at one entry.
    EXPECT_FALSE(step.Heart().IsStanding());
    EXPECT_EQ(effects.shownBuffs.size(), 1u);
}

TEST_F(ComboTest, ComboFormulasKeepTheirOwnSums) {
    LevelStep& step = Start(
        MakeLevel(GoalType::Normal, -1,
                  {Ball(1, -0.3f, 0.1f), Ball(2, -0.1f, 0.1f), Ball(3, 0.1f, 0.1f), Ball(4, 0.3f, 0.1f)}));
    BeginShot();
    Pot(goal(0), 2);
    Pot(goal(1), 3);
    EndShot();
    BeginShot();
    Pot(goal(2), 2);
    // The running combo adds the shot to the streak; the best combo adds the shot to the best streak so far.
    EXPECT_EQ(step.GetCurrentInRow(), 3);
    EXPECT_EQ(step.GetMaxCombo(), 3);
    EndShot();
    // Settling moves the open shot's ball into the streak, and the best combo must stay at 3;
    // adding that ball once more would give 4.
    EXPECT_EQ(step.GetMaxCombo(), 3);
    // Holds although the fourth goal ball is still on the table, so a full combo is judged by the
    // play so far and not by the end of the level.
    EXPECT_TRUE(step.IsFullCombo());
}

TEST_F(ComboTest, PropLocksFollowTheGuideLineAndTheSnapshot) {
    for (const bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless guide line" : "plain");
        LevelStep& step =
            Start(MakeLevel(GoalType::Normal, -1, {Ball(1, -0.2f, 0.2f), Ball(2, 0.2f, 0.2f)}), endless);
        // True means locked. The back prop starts locked because there is no snapshot yet, and the
        // aim prop is locked when the guide line is endless.
        const std::map<std::int32_t, bool> start{
            {StepData::kHoldProp, false}, {StepData::kAimProp, endless}, {StepData::kBackProp, true}};
        EXPECT_EQ(step.GetCurrentPropStatusDic(), start);
        step.UseLockProp(StepData::kHoldProp);
        // Cleared after the lock is set, so that the count below shows what the start of the shot
        // reports.
        flow.propsSpent = 0;
        BeginShot();
        // The endless pass also has the aim prop locked, yet the count is still 1: that standing
        // lock is not reported as a use.
        EXPECT_EQ(flow.propsSpent, 1);
        EndShot();
        // The shot releases the hold prop and frees the back prop, while the aim prop keeps the
        // state given by the guide line.
        const std::map<std::int32_t, bool> next{
            {StepData::kHoldProp, false}, {StepData::kAimProp, endless}, {StepData::kBackProp, false}};
        EXPECT_EQ(step.GetCurrentPropStatusDic(), next);
    }
}

// [SECTION] The run's start

TEST_F(ComboTest, RunStartsFromTheRecord) {
    struct Case {
        GoalType type;
        // No queue in normal mode, all numbers in the record's order for a sequence, and for a
        // shared target just the number of the first ball.
        std::optional<std::vector<std::int32_t>> queue;
    };
    const Case cases[] = {
        {GoalType::Normal, std::nullopt},
        {GoalType::Sequentially, std::vector<std::int32_t>{4, 2, 6}},
        {GoalType::Target, std::vector<std::int32_t>{4}},
    };
    for (const Case& k : cases) {
        LevelStep& step = Start(
            MakeLevel(k.type, 5, {Ball(4, -0.2f, 0.2f), Ball(2, 0.0f, 0.2f), Ball(6, 0.2f, 0.2f)}, {}, 7));
        EXPECT_EQ(step.GetGoalQueueNumberLst(), k.queue);
        EXPECT_EQ(step.CueRest(), 7);
        EXPECT_EQ(step.GoalNumber(), 3);
        // The first ball's number is the current target in normal mode too, where any goal ball
        // counts.
        EXPECT_EQ(step.CurrentTarget(), 4);
        EXPECT_EQ(step.TargetPocketId(), 5);
        EXPECT_EQ(step.CueTarget(), glm::vec3(0.0f, 0.0f, 1.0f));
        // Counts the balls that would score now. In normal mode these are all three; in the other
        // two it is the one ball numbered 4.
        EXPECT_EQ(step.GoalRestInTable(), k.type == GoalType::Normal ? 3 : 1);
        EXPECT_EQ(table().levelText, "12");
    }
}

TEST_F(ComboTest, LevelWithoutGoalGroupsCompletesAtTheEndOfTheFirstShot) {
    LevelData level = MakeLevel(GoalType::Sequentially, -1, {});
    // MakeLevel always sets a goal group, even with no balls in it, so the groups are removed here
    // to get a record without them.
    level.SetGoalGroupDatas(std::nullopt);
    LevelStep& step = Start(level);
    EXPECT_EQ(step.GoalNumber(), 0);
    EXPECT_EQ(step.CurrentTarget(), -1);
    BeginShot();
    // Zero goals are needed and zero are counted, so the first accounting completes the level
    // although nothing dropped, and the shot is not charged.
    EXPECT_EQ(EndShot(), ShotOutcome::Complete);
    EXPECT_EQ(step.CueRest(), 5);
}

TEST_F(ComboTest, ARunThatGoesTakesItsPocketCallbackButNotALaterRunsOne) {
    const LevelData level = MakeLevel(GoalType::Normal, -1, {Ball(1, -0.2f, 0.2f), Ball(2, 0.2f, 0.2f)});
    Start(level);
    // Built directly because Start would destroy the earlier run first, and here both have to
    // exist at once. The later run takes over the table's pocket callback.
    auto later = std::make_unique<LevelStep>(level, table(), 0, false);
    // The later run places no balls itself, so it is given the ones the first start put on the
    // table.
    later->FreshGoalBillardLst(controller().GetAllBillardLst());
    run.reset(); // the earlier run goes after the later one was installed
    Pot(goal(0), 2);
    // The drop reached the later run, so the earlier one left a callback alone that was no longer
    // its own.
    EXPECT_EQ(later->GoalStep(), 1);
    later.reset();
    // The last run takes its callback with it; one left behind would call into a destroyed run at
    // the next drop.
    EXPECT_FALSE(table().pocketCallback);
    Pot(goal(1), 2); // no run: the drop is nobody's
    // Still 1 from the first drop, as the second one had no run to count it.
    EXPECT_EQ(flow.goalChanges, 1);
}

} // namespace
} // namespace game
