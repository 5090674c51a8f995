#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <span>
#include <vector>

namespace game {

/// Converts between vectors and the float arrays of the level files.
class VectorJsonConvert {
public:
    /// (x, y, z) as a 3-element array.
    [[nodiscard]] static std::vector<float> VectorToFloat(const glm::vec3& vector);
    /// (x, y) as a 2-element array.
    [[nodiscard]] static std::vector<float> VectorToFloat(const glm::vec2& vector);
    /// Fewer than 2 elements: the zero vector; exactly 2: (a0, a1, 0); more: (a0, a1, a2).
    [[nodiscard]] static glm::vec3 FloatToVector3(std::span<const float> array);
    /// The same for an array that may be absent (absent gives the zero vector).
    [[nodiscard]] static glm::vec3 FloatToVector3(const std::optional<std::vector<float>>& array);
    /// The x and y of `FloatToVector3`.
    [[nodiscard]] static glm::vec2 FloatToVector2(std::span<const float> array);
    [[nodiscard]] static glm::vec2 FloatToVector2(const std::optional<std::vector<float>>& array);
};

} // namespace game
