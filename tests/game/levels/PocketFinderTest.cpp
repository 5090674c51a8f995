/*
 * Checks which goal balls can be shot into a pocket and how a level run picks its pocket and aim
 * from that. Balls are placed relative to one corner pocket, using its axis, its mouth and the
 * direction across, so the expected directions and weights follow from the geometry. The first
 * tests question a PocketFinder directly. The later ones go through LevelStep, where
 * FreshGoalBillardLst must supply the goal balls before FreshAimPocket chooses, and cover the
 * cases with no shootable ball, no goal ball and no pocket.
 */
#include "game/levels/PocketFinder.h"

#include "game/billiards/GamePhysics.h"
#include "game/billiards/GameRandom.h"
#include "game/billiards/TableData.h"
#include "game/levels/LevelStep.h"
#include "tests/game/levels/LevelRunScene.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

using leveltest::Ball;
using leveltest::LevelRunScene;

constexpr float kTolerance = 1e-4f;
// Pocket 1 of table 1: the far right corner, its axis along the diagonal.
constexpr int kCorner = 1;

// Goal balls and obstacles placed exactly where the scene puts them, on table 1.
class PocketFinderTest : public LevelRunScene {
protected:
    void SetUp() override {
        LevelRunScene::SetUp();
        Start(MakeLevel(GoalType::Normal, -1, {}));
        ASSERT_NE(&corner(), nullptr);
    }
    PocketTrigger& corner() { return pocket(kCorner); }
    glm::vec3 F() { return corner().foward(); }
    // The axis points into the pocket, so one radius back from its centre is the point on the
    // table side where balls enter.
    glm::vec3 Mouth() { return corner().position() - F() * corner().Radius(); }
    /// The right-hand side across the corner's axis, on the table plane.
    glm::vec3 Across() { return glm::normalize(glm::cross(F(), glm::vec3(0, 1, 0))); }

    Billard* Cue(glm::vec3 at) {
        // The height is dropped and set to 0 here, as in the two helpers below, so balls lie on
        // the table plane whatever point is passed.
        Billard* ball = controller().SetCueBillard({0, std::vector<float>{at.x, 0, at.z}, std::nullopt});
        return ball;
    }
    Billard* Goal(int number, glm::vec3 at) { return controller().SetGoalBillard(number, {at.x, 0, at.z}); }
    Billard* Obstacle(glm::vec3 at) { return controller().SetObstacleBillard(9, {at.x, 0, at.z}); }
    PocketFinder Find(PocketTrigger& at, Billard& white, const std::vector<engine::Ref<Billard>>& targets) {
        return PocketFinder(at, white, targets, scene->world.Physics());
    }
    const float R = GamePhysics::R();
};

TEST_F(PocketFinderTest, StraightShotWeighsOneAndAimsAlongTheLine) {
    const glm::vec3 T = Mouth() - F() * 0.25f;
    // Cue ball, candidate and mouth are on one line, which makes the cut angle 0 and the weight
    // its full 1.
    Billard* white = Cue(T - F() * 0.3f);
    const std::vector<engine::Ref<Billard>> targets{Goal(1, T)};
    const PocketFinder finder = Find(corner(), *white, targets);
    ASSERT_EQ(finder.CanShootNumber(), 1);
    EXPECT_EQ(finder.CantShootNumber(), 0);
    EXPECT_NEAR(finder.Weights, 1.0f, kTolerance);
    // The target list holds a direction for each shootable ball, not a point; here it must equal
    // the pocket's axis.
    EXPECT_NEAR(glm::distance(finder.canShootTargetLst[0], F()), 0.0f, kTolerance);
}

TEST_F(PocketFinderTest, CutOfNinetyDegreesOrMoreOrABlockedPathIsNotShootable) {
    struct Case {
        const char* name;
        // Positive values put the cue ball nearer the pocket than the candidate. With 0.1 along
        // and 0.2 across, the line to the candidate has a cosine of -0.1 / 0.224 = -0.45 with the
        // axis, a cut of about 117 degrees.
        float cueAlong;  // cue ball along the corner's axis from the candidate (negative: away from it)
        float cueAcross; // and across it
        // Also measured from the candidate: 0.12 lies between it and the mouth 0.25 away, -0.17
        // between it and the cue ball at -0.3.
        float blockerAlong;
        float blockerAcross;
        bool blocker;
    };
    const Case cases[] = {
        {"cue ball level with the candidate: a cut of 90 degrees", 0.0f, 0.2f, 0, 0, false},
        {"cue ball on the pocket's side", 0.1f, 0.2f, 0, 0, false},
        {"a ball between the candidate and the mouth", -0.3f, 0.0f, 0.12f, 0.0f, true},
        {"a ball between the cue ball and the contact point", -0.3f, 0.0f, -0.17f, 0.0f, true},
        {"a ball just beside the cue ball's path", -0.3f, 0.0f, -0.17f, 0.075f, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        controller().Init();
        const glm::vec3 T = Mouth() - F() * 0.25f;
        Billard* white = Cue(T + F() * k.cueAlong + Across() * k.cueAcross);
        const std::vector<engine::Ref<Billard>> targets{Goal(1, T)};
        if (k.blocker)
            Obstacle(T + F() * k.blockerAlong + Across() * k.blockerAcross);
        const PocketFinder finder = Find(corner(), *white, targets);
        // Singles out the last row, the one with a blocker moved sideways. Its path stays open and
        // proves that the blocked rows fail because of where the ball stands, not because an
        // obstacle exists.
        const bool clearBeside = k.blocker && k.blockerAcross > 0.0f;
        EXPECT_EQ(finder.CanShootNumber(), clearBeside ? 1 : 0);
        // A pocket without a shootable ball must weigh nothing, so that it cannot compete with one
        // that has a shot.
        EXPECT_EQ(finder.Weights > 0.0f, clearBeside);
    }
}

TEST_F(PocketFinderTest, EachCandidateAimsAtTheMouthUnlessItStandsAtThePocket) {
    // The first ball hangs on the lip, off the axis; the second stands far out on the axis.
    const glm::vec3 lip = Mouth() + Across() * 0.045f;
    // Holds the test to its premise: if the ball were outside this distance, it would be an
    // ordinary candidate and the special aim would go untested.
    ASSERT_LE(glm::distance(lip, corner().position()), corner().Radius() + R);
    const glm::vec3 T = Mouth() - F() * 0.25f;
    Billard* white = Cue(T - F() * 0.3f);
    Billard* far = Goal(2, T);
    const std::vector<engine::Ref<Billard>> targets{Goal(1, lip), far};
    const PocketFinder finder = Find(corner(), *white, targets);
    ASSERT_EQ(finder.CanShootNumber(), 1);
    // Just ball 2 is shootable, although ball 1 comes first in the list. Its direction must still
    // be the axis, which shows that the aim worked out for the lip ball does not carry over to the
    // next candidate.
    EXPECT_EQ(finder.canShootLst[0].Get(), far);
    EXPECT_NEAR(glm::distance(finder.canShootTargetLst[0], F()), 0.0f, kTolerance);
    EXPECT_NEAR(finder.Weights, 1.0f, kTolerance);
}

TEST_F(PocketFinderTest, RunAimsAtTheBestPocketNearItsShootableBall) {
    const glm::vec3 T = Mouth() - F() * 0.25f;
    Cue(T - F() * 0.3f);
    Goal(1, T);
    // The run chooses among the balls handed over here, so this follows their placement and
    // precedes the choice of pocket.
    run->FreshGoalBillardLst(controller().GetAllBillardLst());
    GameRandom random{3};
    run->FreshAimPocket(random);
    EXPECT_EQ(run->TargetPocketId(), kCorner);
    // With a shootable ball, CueTarget is an offset from the cue ball, so adding the position
    // gives the point aimed at.
    const glm::vec3 aimed = cue().GetTransform().Position() + run->CueTarget();
    EXPECT_LE(glm::distance(aimed, T), 4.0f * R + kTolerance);
    EXPECT_TRUE(effects.shownBuffs.empty()); // no combo, no heart
}

TEST_F(PocketFinderTest, BoxedInBallGetsARandomPocketAndTheCuePointsStraightAtIt) {
    const glm::vec3 T{0.0f, 0.0f, 0.3f};
    const glm::vec3 W{0.0f, 0.0f, -0.4f};
    Cue(W);
    Goal(1, T);
    // Eight balls at 45 degree steps on a circle of 2.6 R have neighbouring centres 2 * 2.6 R *
    // sin(22.5°), about 1.99 R, apart, which closes the ring around the goal ball.
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * static_cast<float>(i));
        Obstacle(T + 2.6f * R * glm::vec3(std::cos(a), 0.0f, std::sin(a)));
    }
    run->FreshGoalBillardLst(controller().GetAllBillardLst());
    GameRandom random{5};
    // Copied before the run draws, so the copy yields the same number and predicts the pocket. An
    // additional draw ahead of the choice, or another range, would break the match.
    GameRandom expected = random;
    const PocketTrigger* drawn = table().Pockets()[static_cast<std::size_t>(expected.RangeInt(0, 6))];
    run->FreshAimPocket(random);
    EXPECT_EQ(run->TragetPocket(), drawn);
    // In this fallback the aim is a unit direction from the cue ball to the pocket, unlike the
    // offset used for a shootable ball.
    EXPECT_NEAR(glm::distance(run->CueTarget(), glm::normalize(drawn->position() - W)), 0.0f, kTolerance);
}

TEST_F(PocketFinderTest, NoCountingGoalBallLeavesNoPocketAndTheAimAsItWas) {
    // The run has a pocket from the record and the aim of the cue record, but no goal ball is out yet.
    Start(MakeLevel(GoalType::Normal, 2, {Ball(1, 0.0f, 0.3f)}));
    // An empty list must clear the pocket taken from the record instead of leaving a stale one,
    // while the recorded aim stays.
    run->FreshGoalBillardLst({});
    GameRandom random{5};
    run->FreshAimPocket(random);
    EXPECT_EQ(run->TragetPocket(), nullptr);
    EXPECT_EQ(run->CueTarget(), glm::vec3(0.0f, 0.0f, 1.0f));
}

TEST_F(PocketFinderTest, TableWithoutPocketsChoosesNoPocketAndKeepsTheAim) {
    TableData closed;
    closed.id = 98;
    // Each corner becomes a group with a single control point, and none of them defines a pocket.
    for (glm::vec3 corner : {glm::vec3(-0.44f, 0, -0.88f), glm::vec3(-0.44f, 0, 0.88f),
                             glm::vec3(0.44f, 0, 0.88f), glm::vec3(0.44f, 0, -0.88f)}) {
        KLOVBezier::BezierGroup group;
        group.m_Controlpoints = {{corner, 0}};
        closed.groups.push_back(group);
    }
    auto built = Table::Build(closed, scene->world);
    ASSERT_TRUE(built.Ok()) << built.ErrorMessage();
    // Replaces the run made in SetUp, which belongs to the table with pockets.
    run = std::make_unique<LevelStep>(MakeLevel(GoalType::Normal, -1, {}), *built.Value(), 0, false);
    Cue({0.0f, 0.0f, -0.4f});
    Goal(1, {0.0f, 0.0f, 0.3f});
    run->FreshGoalBillardLst(controller().GetAllBillardLst());
    GameRandom random{5};
    GameRandom untouched = random;
    run->FreshAimPocket(random);
    EXPECT_EQ(run->TragetPocket(), nullptr);
    EXPECT_EQ(run->CueTarget(), glm::vec3(0.0f, 0.0f, 1.0f));
    // Equal next values show that both generators are still at the same position, so a table
    // without pockets does not shift later random results.
    EXPECT_EQ(random.NextU32(), untouched.NextU32()); // nothing was drawn
}

} // namespace
} // namespace game
