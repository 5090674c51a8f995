/*
 * Holds the ball settings in use and computes ball motion, contacts and the cue strike from them.
 * Settings and fixed step are file-level state read by the static methods, so Start or Install
 * belongs before the first motion call. UpdateBallStatusDiscretization picks the phase, asks the
 * time functions for its length and calls the matching evolve method. Each evolve method works
 * from the phase's start data with closed sums over whole steps, so rounding does not build up
 * from call to call. The strike and ball-to-ball methods only compute values, while the cushion
 * contact restarts the status itself.
 */
#include "game/billiards/GamePhysics.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/billiards/BallSound.h"
#include "game/billiards/BillardStatus.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace game {
namespace {

// [SECTION] Settings in use.

std::optional<GamePhysics> g_instance;
// Stays at this value until Install sets another; settings that Instance loads by itself do not
// touch it.
float g_fixedStep = 0.02f;

constexpr float kNormalizeEpsilon = 1e-5f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

struct FieldRef {
    const char* name;
    float GamePhysics::*member;
};

// FromJson requires each name listed here. The order matters too: Validate picks the fields that
// must be positive by index (0 to 5 and 8), so inserting or moving an entry means updating those
// indices.
constexpr FieldRef kFields[] = {
    {"_g", &GamePhysics::_g},
    {"_m", &GamePhysics::_m},
    {"_R", &GamePhysics::_R},
    {"_u_s", &GamePhysics::_u_s},
    {"_u_r", &GamePhysics::_u_r},
    {"_u_sp_fraction", &GamePhysics::_u_sp_fraction},
    {"_drag_v", &GamePhysics::_drag_v},
    {"_cushion_height_fraction", &GamePhysics::_cushion_height_fraction},
    {"_distance_scale", &GamePhysics::_distance_scale},
    {"_pocket_normal_velocity", &GamePhysics::_pocket_normal_velocity},
    {"_pocket_energy_reduce_ratio", &GamePhysics::_pocket_energy_reduce_ratio},
};

engine::Status FieldError(const char* name, float value, const char* rule) {
    return engine::Error{fmt::format("field '{}' is {}: it must be {}", name, value, rule)};
}

// C#-style rounding to two decimals, ties to even (0.125 -> 0.12).
double RoundHundredths(double t) {
    return std::nearbyint(t * 100.0) / 100.0;
}

// [SECTION] Small vector helpers, single precision as the model works.

glm::vec3 Cross(glm::vec3 a, glm::vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(glm::vec3 a, glm::vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float Length(glm::vec3 v) {
    return std::sqrt(Dot(v, v));
}

} // namespace

engine::Result<GamePhysics> GamePhysics::FromJson(std::string_view text, std::string_view path) {
    // With exceptions switched off by the last argument, malformed text yields a discarded value,
    // which is tested next, and nothing is thrown.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return engine::Error{fmt::format("Failed to load settings '{}': not a JSON object", path)};
    GamePhysics settings;
    for (const FieldRef& field : kFields) {
        const auto it = json.find(field.name);
        if (it == json.end() || !it->is_number())
            return engine::Error{fmt::format(
                "Failed to load settings '{}': field '{}' missing or not a number", path, field.name)};
        settings.*field.member = it->get<float>();
    }
    if (engine::Status valid = settings.Validate(); !valid)
        return engine::Error{fmt::format("Failed to load settings '{}': {}", path, valid.ErrorMessage())};
    return settings;
}

engine::Status GamePhysics::Validate() const {
    for (const FieldRef& field : kFields) {
        if (!std::isfinite(this->*field.member))
            return FieldError(field.name, this->*field.member, "a finite number");
    }
    for (const FieldRef& field :
         {kFields[0], kFields[1], kFields[2], kFields[3], kFields[4], kFields[5], kFields[8]}) {
        if (!(this->*field.member > 0.0f))
            return FieldError(field.name, this->*field.member, "positive");
    }
    // Rolling multiplies the velocity by 1 - _drag_v per step, so a value of 1 would wipe it out
    // at once and a larger one would flip its sign.
    if (!(_drag_v < 1.0f))
        return FieldError("_drag_v", _drag_v, "below 1 (0 or less means no drag)");
    if (!(_cushion_height_fraction >= 0.0f && _cushion_height_fraction <= 1.0f))
        return FieldError("_cushion_height_fraction", _cushion_height_fraction, "within 0..1");
    if (!(_pocket_normal_velocity > 0.0f))
        return FieldError("_pocket_normal_velocity", _pocket_normal_velocity, "positive");
    if (!(_pocket_energy_reduce_ratio >= 0.0f && _pocket_energy_reduce_ratio < 1.0f))
        return FieldError("_pocket_energy_reduce_ratio", _pocket_energy_reduce_ratio,
                          "at least 0 and below 1");
    return engine::Status::Success();
}

engine::Status GamePhysics::ValidateFixedStep(float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f)
        return engine::Error{fmt::format("fixed step {} s must be a positive number of seconds", dt)};
    // StepCount rounds times to hundredths of a second, so the step itself must sit on that grid:
    // 0.02 gives 2 and passes, 0.015 gives 1.5 and is refused.
    const double hundredths = static_cast<double>(dt) * 100.0;
    if (std::fabs(hundredths - std::nearbyint(hundredths)) > 1e-4)
        return engine::Error{fmt::format("fixed step {} s is not a whole multiple of 0.01 s", dt)};
    // Being on the grid is not enough, because StepCount truncates. The float nearest 0.05 lies
    // slightly above it, so 0.05 divided by that float is just under 1 and counts as 0 steps.
    if (StepCount(dt, dt) != 1)
        return engine::Error{fmt::format(
            "fixed step {} s counts as {} whole steps in 32-bit floats; the ball model would stall", dt,
            StepCount(dt, dt))};
    return engine::Status::Success();
}

// Nothing is installed until both the step and the settings have passed, so a failed start leaves
// the previous settings and step in place.
engine::Status GamePhysics::Start(float fixedStep) {
    if (engine::Status step = ValidateFixedStep(fixedStep); !step)
        return engine::Error{fmt::format("Failed to start the ball physics: {}", step.ErrorMessage())};
    engine::Result<GamePhysics> loaded = LoadSettingsAsset();
    if (!loaded)
        return engine::Error{loaded.ErrorMessage()};
    Install(loaded.Value(), fixedStep);
    return engine::Status::Success();
}

void GamePhysics::Install(const GamePhysics& settings, float fixedStep) {
    g_instance = settings;
    g_fixedStep = fixedStep;
}

const GamePhysics& GamePhysics::Instance() {
    // Loading happens on first use if nothing was installed. When it fails, the built-in defaults
    // are stored as the instance, so the error is logged once and the load is not tried again on
    // the next call.
    if (!g_instance) {
        engine::Result<GamePhysics> loaded = LoadSettingsAsset();
        if (loaded) {
            g_instance = loaded.Value();
        } else {
            engine::Log::Error("Check Upgrage Settings not found! Please create an new settings. ({})",
                               loaded.ErrorMessage());
            g_instance = GamePhysics{};
        }
    }
    return *g_instance;
}

engine::Result<GamePhysics> GamePhysics::LoadSettingsAsset() {
    constexpr std::string_view kPath = "GamePhysics";
    engine::Result<std::string> text = engine::Resources::LoadText(kPath);
    if (!text)
        return engine::Error{fmt::format("Failed to load settings '{}': {}", kPath, text.ErrorMessage())};
    return FromJson(text.Value(), kPath);
}

float GamePhysics::fixedDeltaTime() {
    return g_fixedStep;
}

// [SECTION] Derived properties.

float GamePhysics::m() {
    // Mass grows with volume, hence the cube: a distance scale of 2 gives eight times _m.
    const float scale = Instance()._distance_scale;
    return Instance()._m * scale * scale * scale;
}

float GamePhysics::cushion_height() {
    const GamePhysics& s = Instance();
    return s._cushion_height_fraction * s._R * 2.0f * s._distance_scale;
}

// Slope of the line from the ball's centre to the cushion's contact point: height above the centre
// over horizontal distance. A contact 0.6 radii above the centre gives 0.6 / 0.8 = 0.75, and one
// below it gives a negative slope.
float GamePhysics::cushion_height_tan() {
    const float r = R();
    const float offset = cushion_height() - r;
    return offset / std::sqrt(r * r - offset * offset);
}

float GamePhysics::spin_deceleration() {
    // Friction torque divided by a solid ball's inertia, 2/5 of mass times radius squared; the
    // mass cancels out. get_spin_time is the spin divided by this same rate, so the two must
    // change together.
    return 5.0f * u_sp() * g() / (2.0f * R());
}

// [SECTION] Motion model.

std::int32_t GamePhysics::get_fixed_time_step(float t) {
    return StepCount(t, g_fixedStep);
}

std::int32_t GamePhysics::StepCount(float t, float dt) {
    // Rounding comes before truncation: 0.047 s at a 0.02 s step becomes 0.05 s, and the quotient
    // 2.5 counts as 2 steps.
    const double quotient = RoundHundredths(static_cast<double>(t)) / static_cast<double>(dt);
    // Zero, negative, NaN and infinite quotients all count as no steps. Finite ones too large for
    // the integer are capped below, since converting them would be undefined.
    if (!std::isfinite(quotient) || !(quotient > 0.0))
        return 0;
    if (quotient >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(quotient);
}

// Velocity of the ball's lowest point against the cloth. It is zero in pure rolling, where w.x =
// v.z / r and w.z = -v.x / r, and that is what ends the sliding phase.
glm::vec3 GamePhysics::get_rel_velocity(glm::vec3 v, glm::vec3 w) {
    const float r = R();
    return {v.x + r * w.z, v.y, v.z - r * w.x};
}

// Friction slows the slip through both motions: u_s * g from the velocity and 2.5 times that from
// the spin. The total of 3.5 times u_s * g gives the factor 2 / 7.
float GamePhysics::get_slide_time(glm::vec3 v, glm::vec3 w) {
    return 2.0f * Length(get_rel_velocity(v, w)) / (7.0f * u_s() * g());
}

float GamePhysics::get_roll_time(glm::vec3 v, glm::vec3 /*w*/) {
    return Length(v) / (u_r() * g());
}

float GamePhysics::get_spin_time(float wy) {
    return std::fabs(wy) * 2.0f / 5.0f * R() / (u_sp() * g());
}

// Phase lengths are cut to whole steps. A phase that comes out under one step has length 0, and
// the update then passes straight through it.
float GamePhysics::get_slide_time_discretization(glm::vec3 v, glm::vec3 w) {
    return g_fixedStep * static_cast<float>(get_fixed_time_step(get_slide_time(v, w)));
}

float GamePhysics::get_roll_time_discretization(glm::vec3 v, glm::vec3 w) {
    return g_fixedStep * static_cast<float>(get_fixed_time_step(get_roll_time(v, w)));
}

float GamePhysics::get_spin_time_discretization(float wy) {
    return g_fixedStep * static_cast<float>(get_fixed_time_step(get_spin_time(wy)));
}

SVCoupleVector3 GamePhysics::calculate_with_acceleration_discretization(glm::vec3 s0, glm::vec3 v0,
                                                                        glm::vec3 a, float n, float dt,
                                                                        bool drag) {
    const float d = drag_v();
    SVCoupleVector3 out;
    // Drag of zero or less has to take this branch, because the closed form below divides by d.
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
        // The velocity after n steps is the undragged one times q to the power n: v0 = 2 without
        // acceleration, d = 0.1 and n = 2 give 2 * 0.81 = 1.62.
        const float end = v0[i] + a[i] * n * dt;
        out.V[i] = end * bigQ;
        out.S[i] = s0[i] + dt * (v0[i] / d + a[i] * dt * q * (1.0f - bigQ) / (d * d) - end * bigQ * q / d);
    }
    return out;
}

SVCouple GamePhysics::calculate_with_acceleration_discretization(float s0, float v0, float a, float n,
                                                                 float dt) {
    // Each step moves with the velocity held before that step's acceleration, hence n * (n - 1)
    // and not n squared. With v0 = 10, a = -2, dt = 1 and n = 3, the moves are 10 + 8 + 6 = 24 and
    // the final velocity is 4.
    return {s0 + v0 * n * dt + a * (dt * dt) * n * (n - 1.0f) / 2.0f, v0 + a * n * dt};
}

SVCouple GamePhysics::calculate_perpendicular_spin_state_discretization(float theta0, float omega0, float t) {
    if (t == 0.0f)
        return {theta0, omega0};
    const float alpha = spin_deceleration();
    const float dt = g_fixedStep;
    // Friction acts only until the spin is used up, so the time is capped at |omega0| / alpha.
    // With omega0 = 1, alpha = 10, t = 0.5 and a 0.02 s step, the cap of 0.1 s gives 5 steps and a
    // final spin of 0.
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
    // Same cap as in the stepped version, but h is not rounded to whole steps, so the usual h * h
    // / 2 applies.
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
    const float dt = g_fixedStep;
    const auto n = static_cast<float>(get_fixed_time_step(t));
    const float mug = u_s() * g();
    // Sliding friction opposes the slip at the cloth, not the ball's travel, so side or back spin
    // bends or brakes the path. Without slip the direction is zero and so is the friction.
    const glm::vec3 uHat = SafeNormalize(get_rel_velocity(status.startVel(), status.startAngularVel()));
    const SVCoupleVector3 linear = calculate_with_acceleration_discretization(
        status.startPos(), status.startVel(), -mug * uHat, n, dt, false);

    // Axis about which friction turns the ball: slip along +x gives -z, the sense in which a ball
    // rolls toward +x. Spin about the vertical is left out of this sum and decays separately
    // below.
    const glm::vec3 eHat = SafeNormalize(Cross(kUp, uHat));
    const glm::vec3 w0 = status.startAngularVel();
    const SVCoupleVector3 roll = calculate_with_acceleration_discretization(
        status.startAngular(), {w0.x, 0.0f, w0.z}, eHat * (mug / R() * 2.5f), n, dt, false);
    const SVCouple spin =
        calculate_perpendicular_spin_state_discretization(status.startAngular().y, w0.y, n * dt);

    status.ChangeStatus(linear.S, {roll.S.x, spin.S, roll.S.z}, linear.V, {roll.V.x, spin.V, roll.V.z},
                        n * dt);
}

void GamePhysics::evolve_roll_state_discretization(BillardStatus& status, float t) {
    if (t == 0.0f)
        return;
    const float dt = g_fixedStep;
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
    // Rolling ties the horizontal spin to the velocity, so it is derived here and not integrated:
    // v.x = 2 with r = 0.5 gives w.z = -4. Only the vertical spin has its own decay.
    status.ChangeStatus(p, angular, v, {v.z / r, spin.V, -v.x / r}, n * dt);
}

void GamePhysics::evolve_perpendicular_spin_state_discretization(BillardStatus& status, float t) {
    if (t == 0.0f)
        return;
    const glm::vec3 w0 = status.startAngularVel();
    const float wy = calculate_perpendicular_spin_state_discretization(w0.y, t);
    status.ChangeStatus(status.position(), status.startAngular(), status.velocity(), {w0.x, wy, w0.z}, t);
}

void GamePhysics::UpdateBallStatusDiscretization(float dt, BillardStatus& status) {
    if (status.state() == BillardState::stationary || status.state() == BillardState::pocketed)
        return;
    // The first call after a cushion contact only switches the state; the ball starts moving again
    // on the following call.
    if (status.state() == BillardState::collision) {
        status.ChangeState(BillardState::sliding);
        return;
    }
    // Time since the current phase began, not since the last call, because the evolve methods
    // start from the phase's start data.
    float b = status.t() + dt;
    if (status.state() == BillardState::sliding) {
        const float end = get_slide_time_discretization(status.startVel(), status.startAngularVel());
        if (!(b >= end)) {
            evolve_slide_state_discretization(status, b);
            return;
        }
        evolve_slide_state_discretization(status, end);
        // Time beyond the phase's end is handed to the next phase. The tests are separate ifs so
        // that one call can cross several phases: a slide of length 0 with b = 0.02 leaves the
        // whole 0.02 s to rolling.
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
        // Both velocities are set to exactly zero, which clears what whole-step rounding left
        // over; place and angles are kept.
        status.InitStatus(BillardState::stationary, status.position(), status.angular(), glm::vec3(0.0f),
                          glm::vec3(0.0f), 0.0f);
    }
}

// [SECTION] Contacts and strike.

float GamePhysics::CollisionBallVelocities(glm::vec3& v1, glm::vec3& v2, glm::vec3 n) {
    const float c = Dot(n, v1);
    const float e = Dot(n, v2);
    // Closing speed along n, which points from the second ball to the first. Zero or less means
    // they are not approaching, and the velocities stay untouched. Otherwise the balls, taken as
    // equal in mass, swap their normal parts: n = (1, 0, 0), v1.x = 0 and v2.x = 3 end as 3 and 0.
    const float w = e - c;
    if (w <= 0.0f)
        return w;
    v1 = v1 + n * w;
    v2 = v2 - n * w;
    return w;
}

void GamePhysics::CollisionTable(BillardStatus& ballStatus, glm::vec3 n, glm::vec3 currentPos,
                                 glm::vec3 currentAngular) {
    if (ballStatus.state() == BillardState::stationary || ballStatus.state() == BillardState::pocketed)
        return;
    const float r = R();
    const float mass = m();
    const glm::vec3 v = ballStatus.velocity();
    const glm::vec3 w = ballStatus.angularVelocity();

    const float d = (cushion_height_ratio() - 0.5f) * r;
    const float tanPhi = d / std::sqrt(r * r - d * d);
    const float horizontal = std::sqrt(n.x * n.x + n.z * n.z);
    // The normal is tilted to run from the contact point through the ball's centre. With n = (1,
    // 0, 0) and tanPhi = 0.75 it becomes (0.8, -0.6, 0), so a contact above the centre pushes the
    // ball downward.
    const glm::vec3 bigN = SafeNormalize({n.x, -horizontal * tanPhi, n.z});

    const float nn = Dot(bigN, bigN);
    // A normal of zero length gives no normal part, which avoids dividing by zero.
    const glm::vec3 vn =
        nn < std::numeric_limits<float>::min() ? glm::vec3(0.0f) : bigN * (Dot(v, bigN) / nn);
    const glm::vec3 vt = v - vn;
    glm::vec3 nxw = Cross(bigN, w);
    if (nn >= std::numeric_limits<float>::min())
        nxw = nxw - bigN * (Dot(nxw, bigN) / nn);
    // Slip of the ball's surface at the contact, which lies at -r * bigN from the centre: the
    // tangential velocity plus the part due to spin.
    const glm::vec3 s = vt + r * nxw;

    const float normalSpeed = Length(vn);
    // Taking away 1.85 times the normal velocity sends the ball back with 0.85 of it: 2 toward the
    // cushion becomes 1.7 away from it.
    const float pn = 1.85f * mass * normalSpeed;
    glm::vec3 pt;
    if (2.0f * mass / 7.0f * Length(s) <= pn) {
        // The impulse that just ends the slip: it changes velocity by pt / mass and surface speed
        // by 2.5 times that, 3.5 in all, hence 2 / 7.
        pt = (2.0f * mass / 7.0f) * s;
    } else {
        engine::Log::Debug("collision u change");
        pt = u_s() * pn * SafeNormalize(s);
    }
    const glm::vec3 dv = (1.85f * mass * vn + pt) / mass;
    // The vertical part is dropped so that the tilted normal cannot drive the ball off the table
    // plane.
    const glm::vec3 newVelocity{v.x - dv.x, 0.0f, v.z - dv.z};
    const float inertia = 0.4f * mass * r * r;
    const glm::vec3 newAngular = w + (r / inertia) * Cross(bigN, pt);
    engine::Log::Debug(
        "1 for vel: ({:.6f}, {:.6f}, {:.6f}); angularVel :({:.6f}, {:.6f}, {:.6f}); c0: {:.6f}",
        newVelocity.x, newVelocity.y, newVelocity.z, newAngular.x, newAngular.y, newAngular.z, normalSpeed);
    ballStatus.InitStatus(BillardState::collision, currentPos, currentAngular, newVelocity, newAngular, 0.0f);
    BallSound::Instance().PlayCollisionTable(Length({dv.x, 0.0f, dv.z}));
}

BillardPhysicsData GamePhysics::CueStrikeCal(glm::vec3 ballPosition, glm::vec3 ballAngular, float cueM,
                                             glm::vec3 cueVelocity, float cueHeightAngle, float a, float b,
                                             float cueSpinRate) {
    const float r = R();
    const float mass = m();
    const float speed = Length(cueVelocity);
    glm::vec3 dir{0.0f};
    // Only the horizontal direction is kept. A cue at practically no speed leaves dir at zero, so
    // the ball gets no velocity and nothing is divided by zero.
    if (speed > kNormalizeEpsilon)
        dir = {cueVelocity.x / speed, 0.0f, cueVelocity.z / speed};
    // Cue frame: z along the cue, y up, x to the right (identity when the cue has no direction).
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    if (Length(dir) > kNormalizeEpsilon) {
        forward = SafeNormalize(dir);
        right = SafeNormalize(Cross(kUp, forward));
    }

    // Hit offsets are halved, so a = 1 strikes half a radius from the centre, not at the ball's
    // edge.
    const float halfA = 0.5f * a;
    const float halfB = 0.5f * b;
    const float bigA = halfA * r;
    const float bigB = halfB * r;
    const float diff = std::clamp(halfA * halfA - halfB * halfB, 0.0f, 1.0f);
    const float bigC = r * std::sqrt(1.0f - diff);
    const float inertia = 0.4f * mass * r * r;
    const float theta = cueHeightAngle * (std::numbers::pi_v<float> / 180.0f);
    const float cosT = std::cos(theta);
    const float sinT = std::sin(theta);
    const float bigT = bigA * bigA + (bigB * cosT) * (bigB * cosT) + (bigC * cosT) * (bigC * cosT) -
                       2.0f * bigB * bigC * cosT * sinT;
    const float impulse = 2.0f * cueM * speed / (1.0f + mass / cueM + (2.0f / (r * r)) * bigT);

    // Spin in the cue frame. With a level cue, a hit above the centre (b > 0) gives positive spin
    // about the right axis, the sense of rolling forward; a hit to the right (a > 0) gives
    // negative spin about the vertical.
    const glm::vec3 local =
        (impulse / inertia) * glm::vec3(bigB * cosT - bigC * sinT, -bigA * cosT, -bigA * sinT);
    const glm::vec3 spin = cueSpinRate * (local.x * right + local.y * kUp + local.z * forward);
    const glm::vec3 velocity = (impulse / mass) * cosT * dir;
    return {ballPosition, ballAngular, velocity, spin};
}

glm::vec3 GamePhysics::WhiteFixVelocity(glm::vec3 v, glm::vec3 normal, float k) {
    const float nn = Dot(normal, normal);
    const glm::vec3 vn =
        nn < std::numeric_limits<float>::min() ? glm::vec3(0.0f) : normal * (Dot(v, normal) / nn);
    // Weakens the part along the normal and strengthens the part across it: k = 0.2 scales them by
    // 0.8 and 1.1, and k = 0 returns v unchanged. A zero normal makes all of v count as the part
    // across.
    return (1.0f - k) * vn + (1.0f + k / 2.0f) * (v - vn);
}

glm::vec3 GamePhysics::SafeNormalize(glm::vec3 v) {
    const float length = Length(v);
    // Vectors this short give zero and not NaN, so callers such as the slide step simply get no
    // direction and apply no force.
    if (length <= kNormalizeEpsilon)
        return glm::vec3(0.0f);
    return v / length;
}

} // namespace game
