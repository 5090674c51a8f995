/*
 * Checks the instant velocity changes of the billiard model against fixed numbers: ball on ball,
 * ball on cushion, cue on ball and the correction of the white ball. CollisionBillardVelocities
 * rewrites the two velocities passed to it, CollisionTable rewrites the status it is given, while
 * CueStrikeCal and WhiteFixVelocity return their result. No test here steps the model through
 * time.
 */
#include "game/billiards/BillardStatus.h"
#include "game/billiards/GamePhysics.h"
#include "tests/game/billiards/SimTestSupport.h"
#include "tests/support/ExpectVec.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <array>
#include <cmath>

namespace game {
namespace {

using simtest::DefaultPhysicsTest;
using simtest::RecordingSound;
constexpr float kTol = 1e-4f;

void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tol = kTol) {
    testsupport::ExpectVec(actual, expected, tol);
}

// [SECTION] Ball against ball.

TEST_F(DefaultPhysicsTest, HeadOnBallsSwapVelocities) {
    glm::vec3 v1{1, 0, 0};
    glm::vec3 v2{-1, 0, 0};
    // The normal points from the second ball to the first, and the result is the closing speed
    // along it: (v2 - v1) . n = (-2)(-1) = 2.
    EXPECT_NEAR(GamePhysics::CollisionBillardVelocities(v1, v2, {-1, 0, 0}), 2.0f, kTol);
    ExpectVec(v1, {-1, 0, 0});
    ExpectVec(v2, {1, 0, 0});
}

TEST_F(DefaultPhysicsTest, MovingBallStopsAndRestingBallTakesItsVelocity) {
    glm::vec3 v1{0, 0, 1.5f};
    glm::vec3 v2{0, 0, 0};
    EXPECT_GT(GamePhysics::CollisionBillardVelocities(v1, v2, {0, 0, -1}), 0.0f);
    ExpectVec(v1, {0, 0, 0});
    ExpectVec(v2, {0, 0, 1.5f});
}

TEST_F(DefaultPhysicsTest, SeparatingBallsKeepTheirVelocities) {
    glm::vec3 v1{-1, 0, 0};
    glm::vec3 v2{1, 0, 0};
    // Here (v2 - v1) . n = (2)(-1) = -2. A result of zero or less means the balls are already
    // parting, and both velocities must come back untouched.
    EXPECT_LE(GamePhysics::CollisionBillardVelocities(v1, v2, {-1, 0, 0}), 0.0f);
    ExpectVec(v1, {-1, 0, 0});
    ExpectVec(v2, {1, 0, 0});
}

// [SECTION] Ball against cushion.

TEST_F(DefaultPhysicsTest, CushionStraightOnSticksAndRebounds) {
    RecordingSound sound;
    BillardStatus status("ball", BillardState::rolling, {}, {}, {0, 0, -1}, {});
    GamePhysics::CollisionTable(status, {0, 0, 1}, {0.5f, 0, 0.25f}, {0.1f, 0.2f, 0.3f});
    EXPECT_EQ(status.state(), BillardState::collision);
    ExpectVec(status.velocity(), {0, 0, 0.81934f});
    ExpectVec(status.angularVelocity(), {0.34996f, 0, 0});
    ExpectVec(status.position(), {0.5f, 0, 0.25f});
    ExpectVec(status.angular(), {0.1f, 0.2f, 0.3f});
    ASSERT_EQ(sound.cushions.size(), 1u);
    // The sound receives the size of the velocity change, 0.81934 - (-1) = 1.81934, not the impact
    // speed of 1.
    EXPECT_NEAR(sound.cushions[0], 1.81934f, kTol);
}

TEST_F(DefaultPhysicsTest, CushionReversesTheNormalPartEvenWhenLeaving) {
    BillardStatus status("ball", BillardState::rolling, {}, {}, {0, 0, 1}, {});
    // The ball already moves along the normal, away from the cushion, and is still turned back
    // into it. Callers must therefore test the direction of travel before calling.
    GamePhysics::CollisionTable(status, {0, 0, 1}, {}, {});
    EXPECT_LT(status.velocity().z, 0.0f);
}

TEST_F(DefaultPhysicsTest, GlancingCushionHitWithSpinSlidesAndStaysInThePlane) {
    BillardStatus status("ball", BillardState::sliding, {}, {}, {2, 0, -0.3f}, {0, 40, 0});
    GamePhysics::CollisionTable(status, {0, 0, 1}, {}, {});
    // Compared exactly, because even a tiny vertical speed would take the ball out of the table
    // plane.
    EXPECT_EQ(status.velocity().y, 0.0f);
    EXPECT_GT(status.velocity().z, 0.0f);
    EXPECT_TRUE(std::isfinite(status.angularVelocity().y));
}

TEST_F(DefaultPhysicsTest, CushionIgnoresRestingAndPocketedBalls) {
    RecordingSound sound;
    for (BillardState state : {BillardState::stationary, BillardState::pocketed}) {
        BillardStatus status("ball", state, {}, {}, {0, 0, -1}, {});
        GamePhysics::CollisionTable(status, {0, 0, 1}, {}, {});
        EXPECT_EQ(status.state(), state);
        ExpectVec(status.velocity(), {0, 0, -1});
    }
    EXPECT_TRUE(sound.cushions.empty());
}

// [SECTION] Contact point choice.

TEST(GamePhysicsContactTest, DeepestPointWinsAndTiesKeepTheFirst) {
    struct Point {
        float separation;
    };
    // More negative means deeper. Indices 1 and 2 tie at -0.03, so a later point has to be
    // strictly deeper to replace the one already chosen.
    const std::array<Point, 4> points{{{-0.01f}, {-0.03f}, {-0.03f}, {0.0f}}};
    EXPECT_EQ(GamePhysics::GetNormalContactPointIndex(std::span<const Point>(points)), 1u);
}

// [SECTION] Cue strike (distance scale 1: R = 0.028575, m = 0.170097, cue mass 0.567).

TEST_F(DefaultPhysicsTest, CueStrikeWorkedExamples) {
    // The expected speeds and spins belong to R = 0.028575; the fixture's defaults give a radius
    // ten times that.
    UseScale(1.0f);
    struct Case {
        float a;
        float b;
        float speed;
        glm::vec3 localSpin; // about the cue's right, up and forward axes
    };
    // A sideways offset a leaves the speed at 2.02024 and adds spin about the up axis, with the
    // opposite sign. A vertical offset b costs speed, 2.02024 down to 1.94651, and adds spin about
    // the right axis.
    const Case cases[] = {
        {0.0f, 0.0f, 2.02024f, {0, 0, 0}},
        {0.0f, 0.5f, 1.94651f, {42.5746f, 0, 0}},
        {0.5f, 0.0f, 2.02024f, {0, -44.1872f, 0}},
    };
    for (const Case& c : cases) {
        const BillardPhysicsData data =
            GamePhysics::CueStrikeCal({0.1f, 0, 0.2f}, {}, 0.567f, {0, 0, 1}, 0.0f, c.a, c.b, 1.0f);
        EXPECT_NEAR(glm::length(data.velocity()), c.speed, kTol) << c.a << "," << c.b;
        // Cue along +z: right is +x, so local and world spin agree.
        ExpectVec(data.angularVelocity(), c.localSpin, 2e-3f);
        ExpectVec(data.position(), {0.1f, 0, 0.2f});
    }
}

TEST_F(DefaultPhysicsTest, TopSpinAlongAnyCueDirectionMatchesNaturalRoll) {
    UseScale(1.0f);
    const glm::vec3 cue{1, 0, 0};
    const BillardPhysicsData data = GamePhysics::CueStrikeCal({}, {}, 0.567f, cue, 0.0f, 0.0f, 0.5f, 1.0f);
    // Rolling along +x has angular velocity z = -v.x / R.
    EXPECT_LT(data.angularVelocity().z, 0.0f);
    // With the cue along +x its right axis is -z, so top spin shows up in world z. World x is now
    // the cue's forward axis, which gets no spin.
    EXPECT_NEAR(data.angularVelocity().x, 0.0f, kTol);
    EXPECT_GT(data.velocity().x, 0.0f);
}

TEST_F(DefaultPhysicsTest, CueWithoutSpeedGivesNoVelocity) {
    const BillardPhysicsData data = GamePhysics::CueStrikeCal({}, {}, 0.567f, {0, 0, 1e-6f}, 0.0f, 0, 0, 1);
    ExpectVec(data.velocity(), {0, 0, 0});
}

TEST_F(DefaultPhysicsTest, WhiteFixKeepsFortyPercentTowardAndGrowsAcrossByThirty) {
    const glm::vec3 v = GamePhysics::WhiteFixVelocity({1, 0, 1}, {0, 0, 1}, 0.6f);
    // The part toward the target falls from 1 to 0.4 and the part across it grows from 1 to 1.3.
    // With a zero direction nothing counts as toward, so the whole vector grows by 1.3.
    ExpectVec(v, {1.3f, 0, 0.4f});
    ExpectVec(GamePhysics::WhiteFixVelocity({1, 0, 1}, {0, 0, 0}, 0.6f), {1.3f, 0, 1.3f});
}

} // namespace
} // namespace game
