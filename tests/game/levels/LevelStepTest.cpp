#include "game/levels/LevelStep.h"

#include "tests/game/levels/LevelRunScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using leveltest::Ball;
using leveltest::Group;
using leveltest::LevelRunScene;

// What drops in a shot: a goal ball by its index in the goal group, the obstacle ball or the cue ball.
constexpr int kCue = -1;
constexpr int kObstacle = -2;
struct Drop {
    int ball;
    int pocketId;
};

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
    int returned;
    int multiShots;
    // Expected after the shot.
    int goalStep;
    int rest;
    int inRow;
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
        for (std::size_t i = 0; i < k.goals.size(); ++i)
            goals.push_back(Ball(k.goals[i], -0.2f + 0.2f * static_cast<float>(i), 0.2f));
        const LevelData level =
            MakeLevel(k.goalType, k.firstPocket, goals, {Ball(9, 0.0f, 0.5f)}, k.cueNumber);
        LevelStep& step = Start(level);
        effects = {};
        flow = {};
        BeginShot();
        if (k.heartPocket >= 0)
            step.Heart().ShowBuff(ExtraShotBuff, pocket(k.heartPocket));
        for (const Drop& drop : k.drops)
            Pot(drop.ball == kCue        ? cue()
                : drop.ball == kObstacle ? obstacle(0)
                                         : goal(std::size_t(drop.ball)),
                drop.pocketId);

        EXPECT_EQ(step.GetStepInRow(), k.stepRow);
        EXPECT_EQ(static_cast<int>(step.PocketedReturnLst().size()), k.returned);
        EXPECT_EQ(effects.multiShots, k.multiShots);
        EXPECT_EQ(effects.bursts, k.stepRow);
        EXPECT_EQ(flow.goalChanges, k.stepRow);
        EXPECT_EQ(step.Heart().IsCollected(), k.heartCollected);
        const int potsOfCue = static_cast<int>(
            std::count_if(k.drops.begin(), k.drops.end(), [](const Drop& d) { return d.ball == kCue; }));
        EXPECT_EQ(sound.cuePotted, potsOfCue);

        const ShotOutcome outcome = EndShot();
        EXPECT_EQ(step.GoalStep(), k.goalStep);
        EXPECT_EQ(step.CueRest(), k.rest);
        EXPECT_EQ(step.GetCurrentInRow(), k.inRow);
        EXPECT_EQ(step.CurrentData().loseStep, k.lose);
        EXPECT_EQ(step.TargetPocketId(),
                  k.firstPocket >= 0 && k.firstPocket != 7 ? k.firstPocket : k.targetPocket);
        EXPECT_TRUE(step.PocketedReturnLst().empty());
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
            EXPECT_EQ(step.PlayStep(), 0);
        }
        sound = {};
    }
}

} // namespace
} // namespace game
