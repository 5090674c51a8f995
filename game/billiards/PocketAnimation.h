#pragma once

#include "game/billiards/PocketShape.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace game {

/// The in-pocket animation of a dropped ball, advanced once per frame: the path's segments, then a
/// sink below the table and a short roll, then done (the ball is deactivated).
class PocketAnimation {
public:
    /// path from PocketShape::BuildPath; spin in degrees per second; start orientation in degrees.
    PocketAnimation(const PocketShape& pocket, PocketPath path, glm::vec3 spinDegrees, glm::vec3 eulerDegrees,
                    float ballRadius, float stopSpeed, float keep);

    /// One frame of delta seconds; false once the animation has ended (and from then on).
    bool Advance(float delta);

    [[nodiscard]] bool Done() const { return m_phase == Phase::Done; }
    [[nodiscard]] glm::vec3 Position() const { return m_position; }
    [[nodiscard]] glm::vec3 EulerDegrees() const { return m_euler; }
    /// Upper bound of the animation's length in seconds.
    [[nodiscard]] float Duration() const;

private:
    enum class Phase { Segments, Roll, Done };

    void BeginRoll();

    glm::vec3 m_forward;
    glm::vec3 m_up;
    float m_pocketRadius;
    float m_ballRadius;
    float m_stopSpeed;
    float m_keep;
    PocketPath m_path;
    std::size_t m_segment = 0;
    float m_spend = 0.0f;
    glm::vec3 m_spin;
    glm::vec3 m_euler;
    glm::vec3 m_position{0.0f};
    glm::vec3 m_rollVelocity{0.0f};
    glm::vec3 m_rollAcceleration{0.0f};
    float m_rollTime = 0.0f;
    Phase m_phase = Phase::Segments;
};

} // namespace game
