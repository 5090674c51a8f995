#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <optional>

namespace game {

/// What a ray met when pushed against the table's pockets and cushions.
struct OutlineRayHit {
    glm::vec3 point{0.0f};
    bool pocket = false; ///< the collider met is a pocket trigger
};

/// Casts a ray (unit direction, at most maxDistance) against the layers of a mask, triggers included.
using OutlineRayCaster = std::function<std::optional<OutlineRayHit>(
    glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask)>;

} // namespace game
