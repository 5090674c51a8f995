/*
 * Computes how a ball slides, rolls and spins down, counted in whole fixed steps.
 * UpdateBallStatusDiscretization drives it: it takes the time spent in the current phase, compares
 * it with the phase's length and calls the matching evolve method, moving on to the next phase
 * when time is left over. The evolve methods work from the values stored at the phase start, using
 * closed sums over n steps instead of adding to the last result. Phase lengths and evolved times
 * go through the same step count, so phases end on step boundaries.
 */
#include "game/billiards/GamePhysics.h"

#include "game/billiards/BillardStatus.h"
#include "game/billiards/GamePhysicsMath.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

using physics_math::Cross;
using physics_math::kUp;
using physics_math::Length;

// C#-style rounding to two decimals, ties to even (0.125 -> 0.12).
double RoundHundredths(double t) {
    // nearbyint follows the current floating-point rounding mode; ties go to even under the
    // default one.
    return std::nearbyint(t * 100.0) / 100.0;
}

} // namespace

std::int32_t GamePhysics::get_fixed_time_step(float t) {
    return StepCount(t, fixedDeltaTime());
}

std::int32_t GamePhysics::StepCount(float t, float dt) {
    // Rounding comes before the division, and the cast below drops the fraction. With a step of
    // 0.02, t = 0.05 gives a quotient of about 2.5 and so 2 steps, while t = 0.004 rounds to 0 and
    // gives none.
    const double quotient = RoundHundredths(static_cast<double>(t)) / static_cast<double>(dt);
    // Also catches a zero dt, which makes the quotient infinite or NaN.
    if (!std::isfinite(quotient) || !(quotient > 0.0))
        return 0;
    // Casting a double beyond the int32 range is undefined, so large counts are capped first.
    if (quotient >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(quotient);
}

glm::vec3 GamePhysics::get_rel_velocity(glm::vec3 v, glm::vec3 w) {
    const float r = R();
    // The contact point lies r below the centre, so spin about y adds nothing. The result is zero
    // when the ball rolls, that is when w.z = -v.x / r and w.x = v.z / r.
    return {v.x + r * w.z, v.y, v.z - r * w.x};
}

float GamePhysics::get_slide_time(glm::vec3 v, glm::vec3 w) {
    // Friction slows the centre at u_s * g and changes the spin so that slip falls at 3.5 times
    // that rate. With u_s = 0.2 and g = 9.8, a slip of 3.43 lasts 6.86 / 13.72 = 0.5 s.
    return 2.0f * Length(get_rel_velocity(v, w)) / (7.0f * u_s() * g());
}

float GamePhysics::get_roll_time(glm::vec3 v, glm::vec3 /*w*/) {
    // Counts rolling friction alone and leaves out the drag: with u_r = 0.01 and g = 9.8, a speed
    // of 0.98 gives 10 s.
    return Length(v) / (u_r() * g());
}

float GamePhysics::get_spin_time(float wy) {
    // Equals |wy| divided by spin_deceleration(); the two formulas must change together.
    return std::fabs(wy) * 2.0f / 5.0f * R() / (u_sp() * g());
}

float GamePhysics::get_slide_time_discretization(glm::vec3 v, glm::vec3 w) {
    return fixedDeltaTime() * static_cast<float>(get_fixed_time_step(get_slide_time(v, w)));
}

float GamePhysics::get_roll_time_discretization(glm::vec3 v, glm::vec3 w) {
    return fixedDeltaTime() * static_cast<float>(get_fixed_time_step(get_roll_time(v, w)));
}

float GamePhysics::get_spin_time_discretization(float wy) {
    return fixedDeltaTime() * static_cast<float>(get_fixed_time_step(get_spin_time(wy)));
}

SVCoupleVector3 GamePhysics::calculate_with_acceleration_discretization(glm::vec3 s0, glm::vec3 v0,
                                                                        glm::vec3 a, float n, float dt,
                                                                        bool drag) {
    const float d = drag_v();
    SVCoupleVector3 out;
    // The drag formula divides by d and d * d, so a zero drag has to take this path.
    if (!drag || d <= 0.0f) {
        for (int i = 0; i < 3; ++i) {
            const SVCouple c = calculate_with_acceleration_discretization(s0[i], v0[i], a[i], n, dt);
            out.S[i] = c.S;
            out.V[i] = c.V;
        }
        return out;
    }
    const float q = 1.0f - d;
    const float bigQ = std::pow(q, n);
    for (int i = 0; i < 3; ++i) {
        const float end = v0[i] + a[i] * n * dt;
        // The linear change is scaled by the share kept over n steps: with d = 0.05 and n = 2,
        // bigQ is 0.9025.
        out.V[i] = end * bigQ;
        out.S[i] = s0[i] + dt * (v0[i] / d + a[i] * dt * q * (1.0f - bigQ) / (d * d) - end * bigQ * q / d);
    }
    return out;
}

SVCouple GamePhysics::calculate_with_acceleration_discretization(float s0, float v0, float a, float n,
                                                                 float dt) {
    // Each step moves by the old velocity before changing it, hence n * (n - 1) instead of n * n.
    // With s0 = 0, v0 = 1, a = -10, dt = 0.02 and n = 2, the position goes 0.02, 0.036 and the
    // velocity 0.8, 0.6.
    return {s0 + v0 * n * dt + a * (dt * dt) * n * (n - 1.0f) / 2.0f, v0 + a * n * dt};
}

SVCouple GamePhysics::calculate_perpendicular_spin_state_discretization(float theta0, float omega0, float t) {
    if (t == 0.0f)
        return {theta0, omega0};
    const float alpha = spin_deceleration();
    const float dt = fixedDeltaTime();
    // Time is capped at the moment the spin would run out, so a longer t changes nothing more. A
    // zero omega0 gives zero steps.
    const auto m = static_cast<float>(get_fixed_time_step(std::fmin(std::fabs(omega0) / alpha, t)));
    const float sigma = omega0 >= 0.0f ? -1.0f : 1.0f;
    const float omega = omega0 + sigma * alpha * m * dt;
    const float theta = theta0 + m * dt * omega0 + sigma * alpha * (dt * dt) * m * (m - 1.0f) / 2.0f;
    return {theta, omega};
}

float GamePhysics::calculate_perpendicular_spin_state_discretization(float omega0, float t) {
    return calculate_perpendicular_spin_state_discretization(0.0f, omega0, t).V;
}

SVCouple GamePhysics::calculate_perpendicular_spin_state(float theta0, float omega0, float t) {
    const float alpha = spin_deceleration();
    const float h = std::fmin(std::fabs(omega0) / alpha, t);
    const float sigma = omega0 >= 0.0f ? -1.0f : 1.0f;
    return {theta0 + h * omega0 + sigma * alpha * h * h / 2.0f, omega0 + sigma * alpha * h};
}

SVCoupleVector3 GamePhysics::CalculateWithAcceleration(glm::vec3 s0, glm::vec3 v0, glm::vec3 a, float t) {
    return {s0 + v0 * t + a * (t * t / 2.0f), v0 + a * t};
}

void GamePhysics::evolve_slide_state_discretization(BillardStatus& status, float t) {
    if (t == 0.0f)
        return;
    const float dt = fixedDeltaTime();
    const auto n = static_cast<float>(get_fixed_time_step(t));
    const float mug = u_s() * g();
    // Slip keeps its direction while friction wears it down, so one direction from the phase start
    // serves the whole slide. Without slip uHat is zero and friction vanishes.
    const glm::vec3 uHat = SafeNormalize(get_rel_velocity(status.startVel(), status.startAngularVel()));
    const SVCoupleVector3 linear = calculate_with_acceleration_discretization(
        status.startPos(), status.startVel(), -mug * uHat, n, dt, false);

    const glm::vec3 eHat = SafeNormalize(Cross(kUp, uHat));
    const glm::vec3 w0 = status.startAngularVel();
    // Spin about y is zeroed here because it decays by its own rule, computed below. The 2.5 comes
    // from the solid ball's inertia of 0.4 * m * r * r.
    const SVCoupleVector3 roll = calculate_with_acceleration_discretization(
        status.startAngular(), {w0.x, 0.0f, w0.z}, eHat * (mug / R() * 2.5f), n, dt, false);
    const SVCouple spin =
        calculate_perpendicular_spin_state_discretization(status.startAngular().y, w0.y, n * dt);

    // Stores n * dt rather than t, which keeps the phase time on the step grid for the next
    // update.
    status.ChangeStatus(linear.S, {roll.S.x, spin.S, roll.S.z}, linear.V, {roll.V.x, spin.V, roll.V.z},
                        n * dt);
}

void GamePhysics::evolve_roll_state_discretization(BillardStatus& status, float t) {
    if (t == 0.0f)
        return;
    const float dt = fixedDeltaTime();
    const auto n = static_cast<float>(get_fixed_time_step(t));
    const float r = R();
    const glm::vec3 vHat = SafeNormalize(status.startVel());
    const SVCoupleVector3 linear = calculate_with_acceleration_discretization(
        status.startPos(), status.startVel(), -(u_r() * g()) * vHat, n, dt, true);
    const SVCouple spin = calculate_perpendicular_spin_state_discretization(
        status.startAngular().y, status.startAngularVel().y, n * dt);
    const glm::vec3 p = linear.S;
    const glm::vec3 v = linear.V;
    const glm::vec3 angular{status.startAngular().x + (p.z - status.startPos().z) / r, spin.S,
                            status.startAngular().z};
    // Horizontal spin is derived from the velocity rather than integrated, so the contact point
    // has no slip at any speed.
    status.ChangeStatus(p, angular, v, {v.z / r, spin.V, -v.x / r}, n * dt);
}

void GamePhysics::evolve_perpendicular_spin_state_discretization(BillardStatus& status, float t) {
    if (t == 0.0f)
        return;
    const glm::vec3 w0 = status.startAngularVel();
    const float wy = calculate_perpendicular_spin_state_discretization(w0.y, t);
    status.ChangeStatus(status.position(), status.startAngular(), status.velocity(), {w0.x, wy, w0.z}, t);
}

// dt should match the installed fixed step: phase time grows by dt but is counted in fixed steps.
// Passing 0.01 with a fixed step of 0.02 counts 0 steps, and a sliding ball would store time 0
// again and stay put.
void GamePhysics::UpdateBallStatusDiscretization(float dt, BillardStatus& status) {
    if (status.state() == BillardState::stationary || status.state() == BillardState::pocketed)
        return;
    // A collision uses up this whole update; motion resumes with the next one.
    if (status.state() == BillardState::collision) {
        status.ChangeState(BillardState::sliding);
        return;
    }
    float b = status.t() + dt;
    if (status.state() == BillardState::sliding) {
        const float end = get_slide_time_discretization(status.startVel(), status.startAngularVel());
        // Written as a negation so that a NaN evolves the phase and returns instead of falling
        // through to the next one.
        if (!(b >= end)) {
            evolve_slide_state_discretization(status, b);
            return;
        }
        evolve_slide_state_discretization(status, end);
        // The phase is evolved to its exact end first, because that result becomes the start of
        // rolling. The time left over carries on, so one update can pass through several phases.
        status.InitStatus(BillardState::rolling, status.currentData, b - end);
        b = b - end;
    }
    if (status.state() == BillardState::rolling) {
        const float end = get_roll_time_discretization(status.startVel(), status.startAngularVel());
        if (!(b >= end)) {
            evolve_roll_state_discretization(status, b);
            return;
        }
        evolve_roll_state_discretization(status, end);
        status.InitStatus(BillardState::spinning, status.currentData, b - end);
        b = b - end;
    }
    if (status.state() == BillardState::spinning) {
        const float end = get_spin_time_discretization(status.startAngularVel().y);
        if (!(b >= end)) {
            evolve_perpendicular_spin_state_discretization(status, b);
            return;
        }
        evolve_perpendicular_spin_state_discretization(status, end);
        // Both rates are set to zero, which drops any remainder left by counting in whole steps.
        status.InitStatus(BillardState::stationary, status.position(), status.angular(), glm::vec3(0.0f),
                          glm::vec3(0.0f), 0.0f);
    }
}

} // namespace game
