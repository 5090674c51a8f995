/*
 * Turns glm vectors into float arrays and back. Each reading overload ends in the span version of
 * FloatToVector3, so the length rules live there alone.
 */
#include "game/foundation/VectorJsonConvert.h"

namespace game {

std::vector<float> VectorJsonConvert::VectorToFloat(const glm::vec3& vector) {
    return {vector.x, vector.y, vector.z};
}

std::vector<float> VectorJsonConvert::VectorToFloat(const glm::vec2& vector) {
    return {vector.x, vector.y};
}

glm::vec3 VectorJsonConvert::FloatToVector3(std::span<const float> array) {
    // A lone element is dropped: {5} gives (0, 0, 0), not (5, 0, 0).
    if (array.size() < 2)
        return glm::vec3(0.0f);
    // Handled apart because array[2] does not exist here: {3, 4} gives (3, 4, 0).
    if (array.size() == 2)
        return {array[0], array[1], 0.0f};
    return {array[0], array[1], array[2]};
}

glm::vec3 VectorJsonConvert::FloatToVector3(const std::optional<std::vector<float>>& array) {
    return array ? FloatToVector3(std::span<const float>(*array)) : glm::vec3(0.0f);
}

glm::vec2 VectorJsonConvert::FloatToVector2(std::span<const float> array) {
    const glm::vec3 v = FloatToVector3(array);
    return {v.x, v.y};
}

glm::vec2 VectorJsonConvert::FloatToVector2(const std::optional<std::vector<float>>& array) {
    const glm::vec3 v = FloatToVector3(array);
    return {v.x, v.y};
}

} // namespace game
