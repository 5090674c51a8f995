/*
 * Solves instant events, meaning contacts and the cue strike, by turning velocities and spins into
 * new ones without advancing time. For a ball pair, CollisionBall reads both velocities, lets
 * CollisionBillardVelocities solve them and hands the results back to the balls. A cushion hit
 * goes straight into the status as a collision phase, which UpdateBallStatusDiscretization later
 * turns into sliding. CueStrike feeds a ball's pose to CueStrikeCal and applies the answer. Radius
 * and mass come from R() and m(), so velocities must be in scaled world units.
 */
#include "game/billiards/GamePhysics.h"

#include "engine/core/Log.h"
#include "game/billiards/BillardSound.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardStatus.h"
#include "game/billiards/GamePhysicsMath.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace game {

using physics_math::Cross;
using physics_math::Dot;
using physics_math::kNormalizeEpsilon;
using physics_math::kUp;
using physics_math::Length;

// Needs a unit normal, since w is added along n unscaled. With n = (1, 0, 0), v1 = (-2, 0, 1) and
// v2 at rest, w is 2: v1 becomes (0, 0, 1) and v2 becomes (-2, 0, 0), a full exchange between
// equal masses.
float GamePhysics::CollisionBillardVelocities(glm::vec3& v1, glm::vec3& v2, glm::vec3 n) {
    const float c = Dot(n, v1);
    const float e = Dot(n, v2);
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
    // The y part of the given normal is ignored. A purely vertical normal gives zero here, which
    // the nn checks below keep from becoming a division by zero.
    const glm::vec3 bigN = SafeNormalize({n.x, -horizontal * tanPhi, n.z});

    const float nn = Dot(bigN, bigN);
    const glm::vec3 vn =
        nn < std::numeric_limits<float>::min() ? glm::vec3(0.0f) : bigN * (Dot(v, bigN) / nn);
    const glm::vec3 vt = v - vn;
    glm::vec3 nxw = Cross(bigN, w);
    if (nn >= std::numeric_limits<float>::min())
        nxw = nxw - bigN * (Dot(nxw, bigN) / nn);
    // Slip of the ball surface at the cushion: the centre's tangential velocity plus the part due
    // to spin, for a contact point at -r * bigN.
    const glm::vec3 s = vt + r * nxw;

    const float normalSpeed = Length(vn);
    const float pn = 1.85f * mass * normalSpeed;
    glm::vec3 pt;
    if (2.0f * mass / 7.0f * Length(s) <= pn) {
        // This impulse stops the slip exactly: it changes the slip by 1/m through velocity and
        // 2.5/m through spin, together 7/(2m).
        pt = (2.0f * mass / 7.0f) * s;
    } else {
        engine::Log::Debug("collision u change");
        pt = u_s() * pn * SafeNormalize(s);
    }
    const glm::vec3 dv = (1.85f * mass * vn + pt) / mass;
    // The vertical part is dropped, so the ball leaves the cushion level with the cloth.
    const glm::vec3 newVelocity{v.x - dv.x, 0.0f, v.z - dv.z};
    const float inertia = 0.4f * mass * r * r;
    const glm::vec3 newAngular = w + (r / inertia) * Cross(bigN, pt);
    engine::Log::Debug(
        "1 for vel: ({:.6f}, {:.6f}, {:.6f}); angularVel :({:.6f}, {:.6f}, {:.6f}); c0: {:.6f}",
        newVelocity.x, newVelocity.y, newVelocity.z, newAngular.x, newAngular.y, newAngular.z, normalSpeed);
    ballStatus.InitStatus(BillardState::collision, currentPos, currentAngular, newVelocity, newAngular, 0.0f);
    BillardSound::Instance().PlayCollisionTable(Length({dv.x, 0.0f, dv.z}));
}

BillardPhysicsData GamePhysics::CueStrikeCal(glm::vec3 ballPosition, glm::vec3 ballAngular, float cueM,
                                             glm::vec3 cueVelocity, float cueHeightAngle, float a, float b,
                                             float cueSpinRate) {
    const float r = R();
    const float mass = m();
    const float speed = Length(cueVelocity);
    glm::vec3 dir{0.0f};
    if (speed > kNormalizeEpsilon)
        dir = {cueVelocity.x / speed, 0.0f, cueVelocity.z / speed};
    // Cue frame: z along the cue, y up, x to the right (identity when the cue has no direction).
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    if (Length(dir) > kNormalizeEpsilon) {
        // dir is shorter than 1 when the cue velocity has a vertical part, so the axes need their
        // own normalisation.
        forward = SafeNormalize(dir);
        right = SafeNormalize(Cross(kUp, forward));
    }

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

    const glm::vec3 local =
        (impulse / inertia) * glm::vec3(bigB * cosT - bigC * sinT, -bigA * cosT, -bigA * sinT);
    // cueSpinRate scales the spin alone and leaves the ball's speed as it is. With a level cue, a
    // positive b gives positive spin about right, the sense of forward rolling.
    const glm::vec3 spin = cueSpinRate * (local.x * right + local.y * kUp + local.z * forward);
    const glm::vec3 velocity = (impulse / mass) * cosT * dir;
    return {ballPosition, ballAngular, velocity, spin};
}

// The normal may have any length, as the projection divides by nn. With k = 0.2 the normal part is
// multiplied by 0.8 and the rest by 1.1.
glm::vec3 GamePhysics::WhiteFixVelocity(glm::vec3 v, glm::vec3 normal, float k) {
    const float nn = Dot(normal, normal);
    const glm::vec3 vn =
        nn < std::numeric_limits<float>::min() ? glm::vec3(0.0f) : normal * (Dot(v, normal) / nn);
    return (1.0f - k) * vn + (1.0f + k / 2.0f) * (v - vn);
}

glm::vec3 GamePhysics::SafeNormalize(glm::vec3 v) {
    const float length = Length(v);
    if (length <= kNormalizeEpsilon)
        return glm::vec3(0.0f);
    return v / length;
}

void GamePhysics::CueStrike(BillardPhysics& ballPhysics, float cueM, glm::vec3 cueVelocity,
                            float cueHeightAngle, float a, float b, float cueSpinRate) {
    const BillardPhysicsData strike =
        CueStrikeCal(ballPhysics.position(), glm::radians(ballPhysics.eulerAngles()), cueM, cueVelocity,
                     cueHeightAngle, a, b, cueSpinRate);
    ballPhysics.CueStrike(strike.velocity(), strike.angularVelocity());
}

void GamePhysics::CollisionBall(BillardPhysics& physics1, BillardPhysics& physics2, glm::vec3 n) {
    // Both velocities are copied before either ball is changed, so the result doesn't depend on
    // the order of the two calls below.
    glm::vec3 v1 = physics1.velocity();
    glm::vec3 v2 = physics2.velocity();
    const float closing = CollisionBillardVelocities(v1, v2, n);
    if (closing <= 0.0f)
        return;
    physics1.CollisionBillard(v1);
    physics2.CollisionBillard(v2);
    BillardSound::Instance().PlayCollisionBillard(closing);
}

} // namespace game
