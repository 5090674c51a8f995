/*
 * Pins down the settings and the time stepping of the billiard model. Phase times are first cut to
 * whole fixed steps, and UpdateBallStatusDiscretization then carries a BillardStatus from sliding
 * through rolling or spinning to rest, so the expected values follow the shortened times and not
 * the continuous ones. The settings tests work on their own GamePhysics objects, while the model
 * tests read the settings through static accessors and rely on the fixture for the defaults.
 */
#include "game/billiards/GamePhysics.h"

#include "game/billiards/BillardStatus.h"
#include "tests/game/billiards/SimTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game {
namespace {

using simtest::DefaultPhysicsTest;
constexpr float kTol = 1e-4f;

BillardStatus Moving(BillardState state, glm::vec3 velocity, glm::vec3 spin = glm::vec3(0.0f)) {
    return BillardStatus("ball", state, glm::vec3(0.0f), glm::vec3(0.0f), velocity, spin);
}

// [SECTION] Settings.

TEST_F(DefaultPhysicsTest, DerivedPropertiesFollowTheDefaults) {
    EXPECT_NEAR(GamePhysics::R(), 0.28575f, kTol);
    EXPECT_NEAR(GamePhysics::m(), 170.097f, 1e-2f);
    EXPECT_NEAR(GamePhysics::u_sp(), 0.0127f, kTol);
    // The height comes out at 1.28 R: 1.28 * 0.28575 = 0.36576.
    EXPECT_NEAR(GamePhysics::cushion_height(), 0.36576f, kTol);
    // This is 5 u_sp g / (2 R) = 2.5 * 0.0127 * 9.8 / 0.28575, the rate at which a ball turning on
    // the spot loses its spin.
    EXPECT_NEAR(GamePhysics::spin_deceleration(), 1.08889f, kTol);
}

TEST(GamePhysicsSettingsTest, BadFieldsAreRefusedByName) {
    struct Case {
        float GamePhysics::*field;
        float value;
        const char* name;
    };
    const Case cases[] = {
        {&GamePhysics::_g, 0.0f, "_g"},
        {&GamePhysics::_m, -1.0f, "_m"},
        {&GamePhysics::_R, 0.0f, "_R"},
        {&GamePhysics::_u_s, 0.0f, "_u_s"},
        {&GamePhysics::_u_r, -0.1f, "_u_r"},
        {&GamePhysics::_u_sp_fraction, 0.0f, "_u_sp_fraction"},
        {&GamePhysics::_distance_scale, 0.0f, "_distance_scale"},
        {&GamePhysics::_drag_v, 1.0f, "_drag_v"},
        {&GamePhysics::_cushion_height_fraction, 1.5f, "_cushion_height_fraction"},
        {&GamePhysics::_cushion_height_fraction, -0.1f, "_cushion_height_fraction"},
        {&GamePhysics::_pocket_normal_velocity, 0.0f, "_pocket_normal_velocity"},
        {&GamePhysics::_pocket_energy_reduce_ratio, 1.0f, "_pocket_energy_reduce_ratio"},
        {&GamePhysics::_pocket_energy_reduce_ratio, -0.2f, "_pocket_energy_reduce_ratio"},
        {&GamePhysics::_g, std::numeric_limits<float>::quiet_NaN(), "_g"},
    };
    for (const Case& c : cases) {
        // A fresh object for each case leaves one bad field among valid defaults, so the name in
        // the message can come from that field alone.
        GamePhysics settings;
        settings.*c.field = c.value;
        const engine::Status status = settings.Validate();
        ASSERT_FALSE(status.Ok()) << c.name << " = " << c.value;
        EXPECT_NE(status.ErrorMessage().find(c.name), std::string::npos) << status.ErrorMessage();
    }
}

TEST(GamePhysicsSettingsTest, NoDragAndEdgeFractionsAreAccepted) {
    GamePhysics settings;
    // A negative drag passes and stands for no drag, whereas 1 is refused above: it would make the
    // factor 1 - drag that scales the speed zero.
    settings._drag_v = -1.0f;
    settings._cushion_height_fraction = 1.0f;
    settings._pocket_energy_reduce_ratio = 0.0f;
    EXPECT_TRUE(settings.Validate().Ok());
}

TEST(GamePhysicsSettingsTest, JsonNeedsEveryFieldAndNamesTheMissingOne) {
    // Many fields are absent here, and the message must name _m, not merely report a failure.
    const auto missing = GamePhysics::FromJson(R"({"_g": 9.8})", "GamePhysics");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.ErrorMessage().find("'_m'"), std::string::npos) << missing.ErrorMessage();
    EXPECT_FALSE(GamePhysics::FromJson("{oops", "GamePhysics").Ok());
}

TEST(GamePhysicsSettingsTest, FixedStepsThatStallTheModelAreRefused) {
    struct Case {
        float dt;
        bool ok;
    };
    // The accepted steps do not form a plain range: 1/60 lies between 0.01 and 0.02 and is still
    // refused. Check a new step against ValidateFixedStep before using it.
    const Case cases[] = {{0.01f, true},   {0.02f, true},  {0.03f, true},  {0.05f, false},
                          {0.07f, false},  {0.09f, false}, {0.10f, false}, {1.0f / 60.0f, false},
                          {0.005f, false}, {0.0f, false},  {-0.02f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(GamePhysics::ValidateFixedStep(c.dt).Ok(), c.ok) << c.dt;
}

// [SECTION] Step quantisation and phase times.

TEST_F(DefaultPhysicsTest, PhaseTimesRoundToHundredthsBeforeCountingSteps) {
    struct Case {
        float t;
        int steps;
    };
    // The time is rounded to hundredths and then cut to whole steps of 0.02. 0.14577 becomes 0.15,
    // 7.5 steps, so 7; 0.91837 becomes 0.92, so 46, where cutting it directly would give 45.
    // Negative, infinite and NaN times count as no steps.
    const Case cases[] = {{0.14577f, 7},
                          {0.125f, 6},
                          {0.0049f, 0},
                          {0.91837f, 46},
                          {7.404f, 370},
                          {-1.0f, 0},
                          {std::numeric_limits<float>::infinity(), 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GamePhysics::get_fixed_time_step(c.t), c.steps) << c.t;
}

TEST_F(DefaultPhysicsTest, SlideAndSpinTimesOfTheWorkedExamples) {
    EXPECT_NEAR(GamePhysics::get_slide_time({0, 0, 1}, {0, 0, 0}), 0.14577f, kTol);
    EXPECT_NEAR(GamePhysics::get_slide_time_discretization({0, 0, 1}, {0, 0, 0}), 0.14f, kTol);
    EXPECT_NEAR(GamePhysics::get_spin_time(1.0f), 0.91837f, kTol);
    // The discrete time can be longer than the continuous one, 0.92 against 0.91837, as well as
    // shorter, like the slide's 0.14 against 0.14577.
    EXPECT_NEAR(GamePhysics::get_spin_time_discretization(1.0f), 0.92f, kTol);
    EXPECT_NEAR(GamePhysics::get_roll_time({0, 0, 0.7256f}, {}), 7.404f, 1e-3f);
    EXPECT_NEAR(GamePhysics::get_roll_time_discretization({0, 0, 0.7256f}, {}), 7.4f, kTol);
}

TEST_F(DefaultPhysicsTest, DragRollMovesOneStepEvenAtZeroSteps) {
    const glm::vec3 s0{1, 0, 2};
    const glm::vec3 v0{0, 0, 1};
    const auto drag = GamePhysics::calculate_with_acceleration_discretization(s0, v0, {}, 0.0f, 0.02f, true);
    // The drag form sums the steps 0 to n inclusive, so n = 0 still moves the ball by v0 * dt =
    // 0.02. The form without drag covers n * dt and stays at 2.
    EXPECT_NEAR(drag.S.z, 2.02f, kTol);
    const auto free = GamePhysics::calculate_with_acceleration_discretization(s0, v0, {}, 0.0f, 0.02f, false);
    EXPECT_NEAR(free.S.z, 2.0f, kTol);
}

TEST_F(DefaultPhysicsTest, DragFormMatchesTheStepSum) {
    const glm::vec3 v0{0.3f, 0, -1.2f};
    const glm::vec3 a{-0.01f, 0, 0.05f};
    const float n = 9.0f;
    const float dt = 0.02f;
    const float q = 1.0f - GamePhysics::drag_v();
    glm::vec3 sum{0.0f};
    // Ten terms for n = 9, because the closed form includes step n itself. Stopping at k < 9 would
    // leave the sum one step short.
    for (int k = 0; k <= 9; ++k)
        sum += dt * std::pow(q, static_cast<float>(k)) * (v0 + static_cast<float>(k) * a * dt);
    const auto out = GamePhysics::calculate_with_acceleration_discretization({}, v0, a, n, dt, true);
    EXPECT_NEAR(out.S.x, sum.x, kTol);
    EXPECT_NEAR(out.S.z, sum.z, kTol);
}

// [SECTION] Stepping the phases.

TEST_F(DefaultPhysicsTest, StraightShotSlidesSevenStepsThenRolls) {
    BillardStatus status = Moving(BillardState::sliding, {0, 0, 1});
    for (int step = 1; step <= 7; ++step)
        GamePhysics::UpdateBallStatusDiscretization(0.02f, status);
    // The seventh step ends the slide exactly; the roll starts from the slide's end record with no time
    // left, so the body gets the slide's end values and never the roll's own v.z / R (2.5393).
    ASSERT_EQ(status.state(), BillardState::rolling);
    EXPECT_EQ(status.t(), 0.0f);
    // The slide takes 1.96 per second off the speed for the discrete 0.14 s: 1 - 1.96 * 0.14 =
    // 0.7256. The continuous 0.14577 s would end at about 0.7143.
    EXPECT_NEAR(status.velocity().z, 0.7256f, kTol);
    EXPECT_NEAR(status.angularVelocity().x, 2.4007f, kTol);
    EXPECT_NEAR(GamePhysics::get_roll_time_discretization(status.startVel(), {}), 7.4f, kTol);

    GamePhysics::UpdateBallStatusDiscretization(0.02f, status);
    EXPECT_NEAR(status.velocity().z, 0.687458f, kTol);
    // After one rolling step the spin is tied to the speed again: 0.687458 / 0.28575 = 2.405802.
    // It rises slightly although the ball slows, since the slide ended below v.z / R.
    EXPECT_NEAR(status.angularVelocity().x, 2.405802f, kTol);
}

TEST_F(DefaultPhysicsTest, SpinOfOneRadianPerSecondRestsInStepFortySeven) {
    BillardStatus status = Moving(BillardState::spinning, {}, {0, 1, 0});
    int steps = 0;
    while (status.state() != BillardState::stationary && steps < 100) {
        GamePhysics::UpdateBallStatusDiscretization(0.02f, status);
        ++steps;
    }
    // The spin time of 0.92 s is 46 steps, and rest is reported in the step after them. The zero
    // spin below is exact: 1 - 1.08889 * 0.92 would leave about -0.0018, so rest has to clear the
    // value.
    EXPECT_EQ(steps, 47);
    EXPECT_EQ(status.angularVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(status.t(), 0.0f);
}

TEST_F(DefaultPhysicsTest, StillSlidingBallRestsInItsFirstStep) {
    BillardStatus status = Moving(BillardState::sliding, {});
    // Without speed or spin the moving phases last no time, so a single call must run on to rest
    // instead of stopping at a phase in between.
    GamePhysics::UpdateBallStatusDiscretization(0.02f, status);
    EXPECT_EQ(status.state(), BillardState::stationary);
}

TEST_F(DefaultPhysicsTest, CollisionTurnsToSlidingWithRecordsUnchanged) {
    BillardStatus status = Moving(BillardState::collision, {0.5f, 0, 0.2f}, {1, 2, 3});
    // t() reads this time back. The collision step uses up none of it and moves nothing, so the
    // full records are there for the slide that follows.
    status._spend = 0.04f;
    GamePhysics::UpdateBallStatusDiscretization(0.02f, status);
    EXPECT_EQ(status.state(), BillardState::sliding);
    EXPECT_EQ(status.t(), 0.04f);
    EXPECT_EQ(status.velocity(), glm::vec3(0.5f, 0, 0.2f));
    EXPECT_EQ(status.angularVelocity(), glm::vec3(1, 2, 3));
}

TEST_F(DefaultPhysicsTest, RestingAndPocketedStatusesDoNotAdvance) {
    for (BillardState state : {BillardState::stationary, BillardState::pocketed}) {
        // The velocity of 1 is deliberate: the state alone has to keep the ball in place.
        BillardStatus status = Moving(state, {0, 0, 1});
        GamePhysics::UpdateBallStatusDiscretization(0.02f, status);
        EXPECT_EQ(status.state(), state);
        EXPECT_EQ(status.position(), glm::vec3(0.0f));
    }
}

} // namespace
} // namespace game
