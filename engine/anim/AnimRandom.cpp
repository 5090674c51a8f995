#include "engine/anim/AnimRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

glm::vec3 AnimRandom::OnUnitSphere() {
    // Uniform on the sphere: a uniform height and a uniform angle around it.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

} // namespace engine
