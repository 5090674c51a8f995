#pragma once

#include <glm/vec2.hpp>

#include <optional>

/// Exact circle and segment tests in the table plane; a glm::vec2 holds world (x, z).
namespace engine::planar {

/// Where a moving circle first touches a target.
struct Touch {
    float t = 0.0f;         ///< path parameter of the touch (distance for a unit direction)
    glm::vec2 normal{0.0f}; ///< unit, from the target toward the moving circle
    glm::vec2 point{0.0f};  ///< on the target's surface
};

/// The gap between a circle and a target at rest.
struct Gap {
    float separation = 0.0f; ///< negative while they overlap
    glm::vec2 normal{0.0f};  ///< unit, from the target toward the circle
    glm::vec2 point{0.0f};   ///< on the target's surface
};

/// How a target that the circle already touches at t = 0 counts.
enum class StartOverlap {
    Touch,              ///< a touch at t = 0 (contacts)
    TouchIfApproaching, ///< a touch at t = 0 when the path heads into the target (circle casts)
    Ignore,             ///< no touch (a ray starting inside a circle)
};

/// A circle at c0 moving along d (c0 + d t, 0 <= t <= maxT) against a circle at rest.
[[nodiscard]] std::optional<Touch> SweepCircleCircle(glm::vec2 c0, glm::vec2 d, float radius,
                                                     glm::vec2 target, float targetRadius, float maxT,
                                                     StartOverlap mode);

/// A circle (radius 0: a ray) moving against a one-sided segment a-b whose front faces frontNormal (unit).
/// Paths from behind meet nothing; a start within tolerance of the segment counts as on it.
[[nodiscard]] std::optional<Touch> SweepCircleEdge(glm::vec2 c0, glm::vec2 d, float radius, glm::vec2 a,
                                                   glm::vec2 b, glm::vec2 frontNormal, float maxT,
                                                   StartOverlap mode, float tolerance);

/// Gap between two circles; the normal points from b toward a.
[[nodiscard]] Gap CircleCircleGap(glm::vec2 a, float radiusA, glm::vec2 b, float radiusB);

/// Gap between a circle and a one-sided segment; none while the centre is behind it.
[[nodiscard]] std::optional<Gap> CircleEdgeGap(glm::vec2 c, float radius, glm::vec2 a, glm::vec2 b,
                                               glm::vec2 frontNormal);

} // namespace engine::planar
