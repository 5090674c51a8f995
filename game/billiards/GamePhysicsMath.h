#pragma once

#include <glm/vec3.hpp>

#include <cmath>

// Small vector helpers of the ball model, single precision as the model works. Shared by the model's own
// source files only.
namespace game::physics_math {

inline constexpr float kNormalizeEpsilon = 1e-5f;
inline const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

inline glm::vec3 Cross(glm::vec3 a, glm::vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Dot(glm::vec3 a, glm::vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline float Length(glm::vec3 v) {
    return std::sqrt(Dot(v, v));
}

} // namespace game::physics_math
