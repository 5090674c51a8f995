/*
 * Checks the motion and contact model of the balls, from a status copied to or from a fake body up
 * to sixteen balls running in a closed table. Scene tests strike a ball, call Step and compare the
 * ball's own state with the velocity held by the physics body. Contact tests skip the stepping and
 * pass hand-built reports straight to OnContact. The closed-table test plays one setup in two
 * worlds and compares the hashes with each other and with a pinned value.
 */
#include "game/billiards/BillardPhysics.h"

#include "game/billiards/GameRandom.h"
#include "game/billiards/PocketTrigger.h"
#include "tests/support/SimScene.h"
#include "tests/game/billiards/SimTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cstdint>

namespace game {
namespace {

using simtest::SimScene;
// Slack for values reached by separate float calculations; values that are passed on unchanged are
// compared exactly.
constexpr float kTol = 1e-5f;

TEST(BillardStatusTest, PocketedStatusRefusesSnapshotsAndRestingOneSleepsTheBody) {
    simtest::FakeBody body;
    body.velocity = {1, 0, 0};
    BillardStatus status("ball", BillardState::pocketed, {}, {}, {0, 0, 2}, {});
    // Both the body's velocity of (1, 0, 0) and the sliding state are turned down: once pocketed,
    // the status keeps its own (0, 0, 2).
    status.RigidToStatus(body, BillardState::sliding);
    EXPECT_EQ(status.state(), BillardState::pocketed);
    EXPECT_EQ(status.velocity(), glm::vec3(0, 0, 2));

    BillardStatus resting("ball", BillardState::stationary, {}, {}, {}, {});
    resting.StatusToRigid(body);
    EXPECT_TRUE(body.asleep);
    // A resting status puts the body to sleep and hands over no motion at all, not even zero
    // velocities.
    EXPECT_EQ(body.handOvers, 0);
}

TEST(BillardStatusTest, SnapshotNormalisesEulerDegreesIntoRadians) {
    simtest::FakeBody body;
    // Angles are first brought into one full turn: -90 becomes 270 degrees, or 3 pi / 2, and 450
    // becomes 90 degrees, or pi / 2.
    body.euler = {-90, 450, 0};
    BillardStatus status(body);
    EXPECT_NEAR(status.angular().x, 3.0f * 3.14159265f / 2.0f, 1e-4f);
    EXPECT_NEAR(status.angular().y, 3.14159265f / 2.0f, 1e-4f);
}

TEST_F(SimScene, FirstStepAfterTheStrikeHandsNothingToTheBody) {
    simtest::SteppedBillard* ball = AddBall(0, {0, 0, 0});
    const glm::vec3 strike{0, 0, 1.5f};
    ball->CueStrike(strike, {30, 0, 0});
    Step();
    // Exact equality: after the first step the body still has the raw strike velocity, with no
    // slowing from the model applied yet.
    EXPECT_EQ(world.Physics().Velocity(ball->Body()), strike);
    EXPECT_EQ(ball->state(), BillardState::sliding);

    // A copy of the status, advanced by one step of 0.02 through the same model function, predicts
    // what the second step hands over. It must be taken before that step runs, or it would be one
    // step ahead.
    BillardStatus expected = ball->billardStatus;
    GamePhysics::UpdateBallStatusDiscretization(0.02f, expected);
    Step();
    const glm::vec3 handed = world.Physics().Velocity(ball->Body());
    EXPECT_NEAR(handed.z, expected.velocity().z, kTol);
    // Makes sure the second step really changed the velocity, since a strike left untouched could
    // otherwise pass within the tolerance.
    EXPECT_NE(handed, strike);
}

TEST_F(SimScene, StrikeAppliedAtOnceMatchesTheCalculatedStrike) {
    simtest::SteppedBillard* ball = AddBall(0, {0.1f, 0, 0.2f});
    // Both calls get the same strike arguments. One returns the result and the other applies it to
    // the ball, so the two must agree to the last bit.
    const BillardPhysicsData expected =
        GamePhysics::CueStrikeCal(ball->position(), {}, 0.567f, {0.3f, 0, 1.2f}, 5.0f, 0.4f, -0.6f, 0.8f);
    GamePhysics::CueStrike(*ball, 0.567f, {0.3f, 0, 1.2f}, 5.0f, 0.4f, -0.6f, 0.8f);
    EXPECT_TRUE(ball->powerTrigger);
    EXPECT_EQ(ball->state(), BillardState::sliding);
    EXPECT_EQ(ball->velocity(), expected.velocity());
    EXPECT_EQ(ball->angularVelocity(), expected.angularVelocity());
}

TEST_F(SimScene, HeadOnKnockHandsTheSpeedToTheStruckBall) {
    simtest::RecordingSound sound;
    simtest::SteppedBillard* striker = AddBall(0, {0, 0, -0.3f});
    simtest::SteppedBillard* target = AddBall(1, {0, 0, 0});
    striker->CueStrike({0, 0, 1.0f}, {});
    glm::vec3 before{0.0f};
    for (int step = 0; step < 100 && sound.knocks.empty(); ++step) {
        // Read ahead of each step, so when the loop ends it holds the striker's speed from just
        // before the contact.
        before = striker->velocity();
        Step();
    }
    ASSERT_EQ(sound.knocks.size(), 1u);
    // The tolerance is wide because the speed can still change within the step in which the balls
    // meet.
    EXPECT_NEAR(sound.knocks[0], before.z, 0.05f);
    // In a straight hit between equal balls the whole speed passes over: the target leaves with
    // the speed reported to the sound, and the striker stops.
    EXPECT_NEAR(target->velocity().z, sound.knocks[0], kTol);
    EXPECT_NEAR(striker->velocity().z, 0.0f, kTol);
    EXPECT_EQ(target->state(), BillardState::collision);
    Step();
    // The collision state lasts for the step of the contact; the next step turns it into sliding.
    EXPECT_EQ(target->state(), BillardState::sliding);
}

TEST_F(SimScene, PlacementTiltNeverTurnsAboutTheVerticalAxis) {
    GameRandom random(7);
    simtest::SteppedBillard* ball = AddBall(3, {0, 0, 0});
    for (int i = 0; i < 50; ++i) {
        ball->InitPosition({0.1f, 0, 0.2f}, true, &random);
        // A turn about the vertical axis would show as the forward axis swinging toward x and the
        // right axis toward z, reaching 1 at 90 degrees. The limit of 0.7072 lies just above sin
        // 45 degrees, 0.70711.
        const glm::vec3 forward = ball->GetTransform().Rotation() * glm::vec3(0, 0, 1);
        const glm::vec3 right = ball->GetTransform().Rotation() * glm::vec3(1, 0, 0);
        // Turning about x and z only: the tilt stays within 45 degrees of each axis' own plane.
        EXPECT_LE(std::fabs(forward.x), 0.7072f);
        EXPECT_LE(std::fabs(right.z), 0.7072f);
        EXPECT_EQ(ball->state(), BillardState::stationary);
        EXPECT_TRUE(world.Physics().IsSleeping(ball->Body()));
    }
}

// The closed-table run as the shipped physics plays it. To renew on purpose after changing the physics
// settings or the model, run this test and copy the value its failure message prints.
constexpr std::uint64_t kClosedTableHash = 0x7372670f1fe5bd28ULL;

TEST_F(SimScene, SixteenBallsInAClosedTableReplayBitForBit) {
    // World and ball list are parameters so that the identical setup can be played in two separate
    // worlds. Balls are added and struck in the same order in both.
    auto run = [this](BillardWorld& into, std::vector<simtest::SteppedBillard*>& list) {
        BuildClosedTable(into);
        for (int i = 0; i < 16; ++i) {
            // Lays out a grid of four by four. Ball 5, for example, has column 1 and row 1 and
            // stands at x = -0.1, z = -0.3.
            const glm::vec3 spot{-0.3f + 0.2f * static_cast<float>(i % 4), 0,
                                 -0.6f + 0.3f * static_cast<float>(i / 4)};
            AddBall(into, list, i, spot);
        }
        for (int i = 0; i < 16; ++i) {
            // Each ball gets the same speed of 3.0 in a direction 0.7 radians further round than
            // the last, so the balls scatter and meet each other and the cushions. Ball 0 goes
            // straight along +z.
            const float a = 0.7f * static_cast<float>(i);
            list[static_cast<std::size_t>(i)]->CueStrike({3.0f * std::sin(a), 0, 3.0f * std::cos(a)},
                                                         {10.0f * std::cos(a), 5.0f, 0});
        }
        for (int step = 0; step < 1000; ++step)
            Step(into, list);
        return Hash(into, list);
    };
    const std::uint64_t first = run(world, balls);
    const std::uint64_t second = run(replayWorld, replayBalls);
    // Equal hashes show that the run repeats within this process; the pinned value below also
    // catches a change that repeats faithfully.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second, kClosedTableHash) << fmt::format("the closed-table run now hashes to {:#x}", second);
}

// With this normal, a negative z velocity means the ball is pressing into the cushion and a
// positive one that it is leaving, which is how the cases below are to be read.
engine::ContactReport CushionReport(engine::ContactEvent event, glm::vec3 ballPos) {
    engine::ContactReport report;
    report.event = event;
    report.pointCount = 1;
    // A cushion below the ball: its normal points up the table (+z) toward the ball.
    report.points[0] = {ballPos - glm::vec3(0, 0, GamePhysics::R()), {0, 0, 1}, -0.001f};
    return report;
}

TEST_F(SimScene, PersistingCushionContactOnlyPushesABallStillMovingIn) {
    struct Case {
        const char* story;
        engine::ContactEvent event;
        float vz;
        bool reversed;
    };
    const Case cases[] = {
        {"a ball leaving the cushion is not thrown back", engine::ContactEvent::Persist, 0.5f, false},
        {"a ball still pressing in rebounds", engine::ContactEvent::Persist, -0.5f, true},
        {"a new contact always applies the impulse", engine::ContactEvent::Begin, 0.5f, true},
        {"an ending contact follows the persisting rule", engine::ContactEvent::End, 0.5f, false},
    };
    simtest::SteppedBillard* ball = AddBall(2, {0, 0, 0});
    for (const Case& c : cases) {
        // Resets the ball before each case, so the rebound of one does not leak into the next. The
        // x velocity of 0.2 runs along the cushion and plays no part in the check.
        ball->billardStatus.InitStatus(BillardState::rolling, {0, 0, 0}, {}, {0.2f, 0, c.vz}, {}, 0.0f);
        ball->OnContact(CushionReport(c.event, ball->position()));
        // The product is negative exactly when the sign has flipped: -0.5 turned into a positive
        // speed gives a negative product, while an unchanged 0.5 gives a positive one.
        const bool reversed = ball->velocity().z * c.vz < 0.0f;
        EXPECT_EQ(reversed, c.reversed) << c.story;
    }
}

TEST_F(SimScene, ContactWithoutPointsOrOnAPottedBallChangesNothing) {
    simtest::SteppedBillard* ball = AddBall(2, {0, 0, 0});
    ball->billardStatus.InitStatus(BillardState::rolling, {0, 0, 0}, {}, {0, 0, -0.5f}, {}, 0.0f);
    engine::ContactReport empty = CushionReport(engine::ContactEvent::Begin, ball->position());
    // The report is otherwise one that would apply an impulse, as a new contact does whatever the
    // direction, so the missing point alone explains the unchanged velocity.
    empty.pointCount = 0;
    ball->OnContact(empty);
    EXPECT_EQ(ball->velocity(), glm::vec3(0, 0, -0.5f));
    ball->billardStatus.ChangeState(BillardState::pocketed);
    // On a rolling ball this same report with a speed of -0.5 causes a rebound, so the pocketed
    // state is what holds it back here.
    ball->OnContact(CushionReport(engine::ContactEvent::Persist, ball->position()));
    EXPECT_EQ(ball->velocity(), glm::vec3(0, 0, -0.5f));
}

} // namespace
} // namespace game
