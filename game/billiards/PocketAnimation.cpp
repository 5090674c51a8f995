/*
 * Plays a finished pocket path back frame by frame: Advance walks the segments, calls BeginRoll
 * when a complete path runs out, and ends in Done. m_spend is the clock the phases share, holding
 * the time spent in the current segment or in the roll.
 */
#include "game/billiards/PocketAnimation.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

PocketAnimation::PocketAnimation(const PocketShape& pocket, PocketPath path, glm::vec3 spinDegrees,
                                 glm::vec3 eulerDegrees, float ballRadius, float stopSpeed, float keep)
    : m_forward(pocket.foward()), m_up(pocket.up()), m_pocketRadius(pocket.Radius()),
      m_ballRadius(ballRadius), m_stopSpeed(stopSpeed), m_keep(keep), m_path(std::move(path)),
      m_spin(spinDegrees), m_euler(eulerDegrees) {
    if (!m_path.segments.empty())
        m_position = m_path.segments.front().start_pos;
    // With nothing to play and no roll to follow, the first Advance already returns false.
    if (m_path.segments.empty() && !m_path.complete)
        m_phase = Phase::Done;
}

float PocketAnimation::Duration() const {
    float total = 0.0f;
    for (const PocketBallStatus& s : m_path.segments)
        total += std::max(s.duration, 0.0f);
    if (m_path.complete)
        total += 2.0f * (m_pocketRadius + 2.0f * m_ballRadius) / m_stopSpeed;
    return total;
}

void PocketAnimation::BeginRoll() {
    // The ball sinks below the table where the segments left it: only its height changes.
    m_position.y = -2.0f * m_pocketRadius;
    m_rollVelocity = -0.4f * m_stopSpeed * m_forward;
    // Pocket radius 0.05, ball radius 0.03 and stop speed 0.5 give 2 * 0.11 / 0.5 = 0.44 s.
    // Duration repeats this formula, so change both together.
    m_rollTime = 2.0f * (m_pocketRadius + 2.0f * m_ballRadius) / m_stopSpeed;
    // Points the same way as the velocity: over the full roll time the speed grows from 0.4 to 0.7
    // of m_stopSpeed.
    m_rollAcceleration = -0.3f * m_stopSpeed * m_forward / m_rollTime;
    m_phase = Phase::Roll;
}

bool PocketAnimation::Advance(float delta) {
    if (!std::isfinite(delta) || delta < 0.0f)
        delta = 0.0f;
    while (m_phase == Phase::Segments) {
        if (m_segment >= m_path.segments.size()) {
            if (!m_path.complete) {
                m_phase = Phase::Done;
                return false;
            }
            BeginRoll();
            break;
        }
        const PocketBallStatus& s = m_path.segments[m_segment];
        // m_spend never goes below zero, so passing this test means the duration is positive and
        // can be divided by.
        if (m_spend < s.duration) {
            m_position =
                s.start_pos + (s.end_pos - s.start_pos) * std::clamp(m_spend / s.duration, 0.0f, 1.0f);
            m_euler += m_spin * delta;
            m_spend += delta;
            return true;
        }
        // The time past the segment's end carries into the next one; the ball stays where the last frame
        // put it. A segment of no time takes none (a negative duration would hand time back).
        m_spin *= m_keep;
        m_spend -= std::max(s.duration, 0.0f);
        ++m_segment;
    }
    // m_spend is not reset for the roll: time left over from the last segment shortens it.
    if (m_phase == Phase::Roll && m_spend < m_rollTime) {
        constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
        m_position += m_rollVelocity * delta;
        // Rolling without slipping: angular speed is speed over ball radius, turned into degrees.
        // This replaces whatever spin the segments left.
        m_spin = glm::cross(m_up, m_rollVelocity) / m_ballRadius * kDegrees;
        m_euler += m_spin * delta;
        m_rollVelocity += m_rollAcceleration * delta;
        m_spend += delta;
        return true;
    }
    m_phase = Phase::Done;
    return false;
}

} // namespace game
