#pragma once

#include "game/billiards/PocketBallStatus.h"

#include <glm/vec3.hpp>

#include <vector>

namespace game {

/// What the potting rule decides for a ball in a pocket's sphere.
enum class PocketDecision {
    Nothing, ///< the ball stays on the table
    Steer,   ///< the cue ball is steered toward the pocket centre
    Drop,    ///< the ball drops
};

/// A dropped ball's path inside the pocket: bounce segments, then the final one toward the centre.
struct PocketPath {
    std::vector<PocketBallStatus> segments;
    /// False when a line of travel missed the wall circle: the path ends there and the ball is
    /// taken off at once instead of rolling on.
    bool complete = true;
};

/// A pocket's geometry: centre, the axis into the pocket, the sphere radius and the mouth, with the
/// potting rule and the in-pocket path worked on it.
class PocketShape {
public:
    /// Longest bounce chain and final-segment time a path may have, whatever the settings.
    static constexpr int kMaxBounces = 64;
    static constexpr float kMaxFinalTime = 2.0f;

    /// From the pocket object's pose: centre, forward (into the pocket), right and up axes, the world
    /// radius and the mouth angle in degrees.
    PocketShape(glm::vec3 center, glm::vec3 forward, glm::vec3 right, glm::vec3 up, float radius,
                float range);

    [[nodiscard]] glm::vec3 position() const { return m_center; }
    /// The axis into the pocket ("foward": the design's spelling of forward).
    [[nodiscard]] glm::vec3 foward() const { return m_forward; }
    [[nodiscard]] glm::vec3 up() const { return m_up; }
    [[nodiscard]] float Radius() const { return m_radius; }
    [[nodiscard]] float angle() const { return m_range; }
    [[nodiscard]] glm::vec3 leftRangePoint() const { return m_left; }
    [[nodiscard]] glm::vec3 rightRangePoint() const { return m_right; }

    /// Signed angle in degrees from x to y about the pocket's up axis.
    [[nodiscard]] float SignedAngle(glm::vec3 x, glm::vec3 y) const;
    /// True when a ball at ballPos moving with velocity is past the mouth's chord or heads into it.
    [[nodiscard]] bool MouthTest(glm::vec3 ballPos, glm::vec3 velocity) const;
    /// The potting rule for a ball on entering (entry) or staying in the sphere.
    [[nodiscard]] PocketDecision Check(bool isCueBall, bool entry, glm::vec3 ballPos,
                                       glm::vec3 velocity) const;
    /// The path of a ball dropping at ballPos with velocity, for ball radius R, stop speed vn and the
    /// share k of speed kept per bounce.
    [[nodiscard]] PocketPath BuildPath(glm::vec3 ballPos, glm::vec3 velocity, float ballRadius,
                                       float stopSpeed, float keep) const;

private:
    glm::vec3 m_center;
    glm::vec3 m_forward;
    glm::vec3 m_up;
    float m_radius;
    float m_range;
    glm::vec3 m_left;
    glm::vec3 m_right;
};

} // namespace game
