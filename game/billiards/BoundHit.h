#pragma once

#include <glm/vec3.hpp>

namespace game {

/// The answer of a closest-outline-point query.
struct BoundHit {
    glm::vec3 point{0.0f};     ///< the outline point nearest to the query point
    glm::vec3 normal{0.0f};    ///< unit outward normal of that segment, horizontal
    glm::vec3 fixed_pos{0.0f}; ///< where a ball pushed back from the wall would rest
    float distance = 0.0f;     ///< from the query point at height 0 to point
};

} // namespace game
