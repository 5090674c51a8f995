#pragma once

#include <glm/vec3.hpp>

namespace game {

/// A vector value and its rate, as the motion formulas return them.
struct SVCoupleVector3 {
    glm::vec3 S{0.0f};
    glm::vec3 V{0.0f};
};

} // namespace game
