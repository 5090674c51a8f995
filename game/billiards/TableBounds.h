#pragma once

#include "game/billiards/BoundHit.h"
#include "game/billiards/OutlineRayCaster.h"

#include <glm/vec3.hpp>

namespace game {

namespace KLOVBezier {
class BezierPathNormal;
}

/// The table outline as a closed polygon in the table plane: inside test, nearest outline point and
/// the pushed-back rest position.
class TableBounds {
public:
    /// Layers of the push-back ray: pockets (9) and cushions (10).
    static constexpr std::uint32_t kPushBackMask = 1536;
    static constexpr float kPushBackRayLength = 2.0f;

    TableBounds() = default;
    explicit TableBounds(const KLOVBezier::BezierPathNormal* path) : bezierPath(path) {}

    /// The outline path (not owned).
    const KLOVBezier::BezierPathNormal* bezierPath = nullptr;
    /// The physics ray cast used by GetFixedPosition; without one the position is answered unchanged.
    OutlineRayCaster rayCaster;

    /// True when pt lies strictly inside the outline (x and z only); on the outline counts as outside.
    [[nodiscard]] bool Contains(glm::vec3 pt) const;
    /// The nearest outline point to (pt.x, 0, pt.z).
    [[nodiscard]] BoundHit ClosestPoint(glm::vec3 pt) const;
    /// Where a ball pushed from pos along dir comes to rest against a cushion or pocket.
    [[nodiscard]] glm::vec3 GetFixedPosition(glm::vec3 pos, glm::vec3 dir) const;
};

} // namespace game
