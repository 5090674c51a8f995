/*
 * Holds the geometry of one pocket and the two computations made on it. Check decides from
 * distance, speed and direction whether a ball drops, and BuildPath then lays out the straight
 * segments the dropped ball follows between bounces off the wall circle. Both are const and work
 * from the pose given at construction, so a moved pocket needs a new shape.
 */
#include "game/billiards/PocketShape.h"

#include "engine/core/Log.h"
#include "game/billiards/GamePhysics.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace game {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kSlowSpeedSquared = 0.0121f;

glm::vec3 Project(glm::vec3 v, glm::vec3 onto) {
    const float nn = glm::dot(onto, onto);
    // A zero axis projects to zero instead of dividing by zero.
    if (nn < std::numeric_limits<float>::min())
        return glm::vec3(0.0f);
    return onto * (glm::dot(v, onto) / nn);
}

} // namespace

PocketShape::PocketShape(glm::vec3 center, glm::vec3 forward, glm::vec3 right, glm::vec3 up, float radius,
                         float range)
    : m_center(center), m_forward(forward), m_up(up), m_radius(radius), m_range(range) {
    const float h = range / 2.0f / kDegrees;
    // The edge points are offsets from the centre, on the side facing away from forward. A range
    // of 90 gives h = 45 degrees, so each lies about 0.71 radius sideways and 0.71 radius back.
    m_left = radius * (-std::sin(h) * right - std::cos(h) * forward);
    m_right = radius * (std::sin(h) * right - std::cos(h) * forward);
}

float PocketShape::SignedAngle(glm::vec3 x, glm::vec3 y) const {
    const float root = std::sqrt(glm::dot(x, x) * glm::dot(y, y));
    float size = 0.0f;
    // Zero-length input gives angle 0. The clamp matters for parallel vectors, where rounding can
    // push the cosine past 1 and acos would return NaN.
    if (root >= 1e-15f)
        size = std::acos(std::clamp(glm::dot(x, y) / root, -1.0f, 1.0f)) * kDegrees;
    return glm::dot(m_up, glm::cross(x, y)) < 0.0f ? -size : size;
}

bool PocketShape::MouthTest(glm::vec3 ballPos, glm::vec3 velocity) const {
    const glm::vec3 toLeft = m_center + m_left - ballPos;
    const glm::vec3 toRight = m_center + m_right - ballPos;
    const float lr = SignedAngle(toLeft, toRight);
    const float lv = SignedAngle(toLeft, velocity);
    engine::Log::Debug("l_r_angle: {}; l_v_angle: {}", lr, lv);
    // With lr = 60, a direction at lv = 20 heads into the mouth, while -10 or 75 misses it. A
    // negative lr means the ball is past the chord, where every direction counts.
    return lr < 0.0f || (lv >= 0.0f && lv <= lr);
}

PocketDecision PocketShape::Check(bool isCueBall, bool entry, glm::vec3 ballPos, glm::vec3 velocity) const {
    // On entry the cue ball is only steered or left alone; it can drop only on a later call with
    // entry false.
    if (isCueBall && entry) {
        engine::Log::Debug("白球进入球洞检测范围");
        if (!MouthTest(ballPos, velocity))
            return PocketDecision::Nothing;
        engine::Log::Debug("白球角度正确, 进入调整");
        return PocketDecision::Steer;
    }
    const float distance = glm::length(ballPos - m_center);
    if (distance > 1.2f * m_radius)
        return PocketDecision::Nothing;
    engine::Log::Debug("距离在洞口范围内");
    // Squared speeds are compared: 0.0121 is a speed of 0.11. Below it direction no longer
    // matters, only distance: for radius 0.05 an object ball drops within 0.06, the cue ball only
    // within 0.04.
    if (glm::dot(velocity, velocity) < kSlowSpeedSquared) {
        if (!isCueBall) {
            engine::Log::Debug("速度小, 进入球袋");
            return PocketDecision::Drop;
        }
        if (distance < 0.8f * m_radius) {
            engine::Log::Debug("速度小, 距离近, 母球进入球袋");
            return PocketDecision::Drop;
        }
        return PocketDecision::Nothing;
    }
    if (isCueBall && distance > 0.8f * m_radius) {
        engine::Log::Debug("母球距离保护");
        return PocketDecision::Nothing;
    }
    if (!MouthTest(ballPos, velocity))
        return PocketDecision::Nothing;
    engine::Log::Debug("角度正确, 进入球袋");
    return PocketDecision::Drop;
}

PocketPath PocketShape::BuildPath(glm::vec3 ballPos, glm::vec3 velocity, float ballRadius, float stopSpeed,
                                  float keep) const {
    PocketPath path;
    glm::vec3 v = velocity;
    float s = glm::length(v);
    glm::vec3 d = GamePhysics::SafeNormalize(v);
    glm::vec3 cur = ballPos;
    // The bounce cap ends the loop even when keep is 1 or more and the speed never falls to
    // stopSpeed.
    for (int bounce = 0; s > stopSpeed && bounce < kMaxBounces; ++bounce) {
        const glm::vec3 w = m_center - cur;
        const glm::vec3 p = Project(w, d);
        // Pythagoras: the squared half-length of the chord that the line of travel cuts from the
        // wall circle.
        const float chord = m_radius * m_radius - (glm::dot(w, w) - glm::dot(p, p));
        // Written as a negation so that NaN also ends the path here.
        if (!(chord >= 0.0f)) {
            // The line of travel misses the wall circle: nowhere left to bounce.
            path.complete = false;
            return path;
        }
        // Travel until the ball's edge meets the wall. With wall radius 0.1, ball radius 0.03 and
        // the centre 0.06 straight ahead: 0.06 + 0.1 - 0.03 = 0.13.
        const float o = glm::length(p) + std::sqrt(chord) - ballRadius;
        glm::vec3 end = cur;
        glm::vec3 contact = cur;
        if (o > 0.0f) {
            end = cur + d * o;
            contact = end + d * ballRadius;
        }
        // When o is zero or less the ball stays put and the duration is not positive, so playback
        // passes the segment at once; the bounce below still applies.
        path.segments.emplace_back(cur, end, o / s);
        const glm::vec3 n = GamePhysics::SafeNormalize(m_center - contact);
        v = (v - 2.0f * glm::dot(v, n) * n) * keep;
        s = glm::length(v);
        d = GamePhysics::SafeNormalize(v);
        cur = end;
    }
    const glm::vec3 u = GamePhysics::SafeNormalize(m_center - cur);
    const glm::vec3 kv = keep * v;
    // The slower the ball, the more the last leg bends toward the centre: at |kv| = stopSpeed the
    // pull is zero, at kv = 0 it is all that remains.
    const glm::vec3 w2 = 0.6f * (kv + (stopSpeed - glm::length(kv)) * u);
    const float along = glm::length(Project(m_center - cur, m_forward));
    const float rate = glm::length(Project(w2, m_forward));
    float time = rate > 0.0f ? along / rate : 0.0f;
    // Must come before the clamp, which would let NaN through.
    if (!std::isfinite(time))
        time = 0.0f;
    time = std::clamp(time, 0.0f, kMaxFinalTime);
    path.segments.emplace_back(cur, cur + w2 * time, time);
    return path;
}

} // namespace game
