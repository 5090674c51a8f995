#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

namespace game::KLOVBezier {

/// A coordinate axis, or its reverse (XR, YR, ZR).
enum class AxisType : std::int32_t { None = 0, X = 1, Y = 2, Z = 3, XR = 4, YR = 5, ZR = 6 };

/// One coordinate axis as a unit vector; None (and anything else) is the zero vector.
struct AxisNormal {
    AxisType Type = AxisType::None;

    [[nodiscard]] glm::vec3 Normal() const {
        switch (Type) {
        case AxisType::X:
            return {1, 0, 0};
        case AxisType::Y:
            return {0, 1, 0};
        case AxisType::Z:
            return {0, 0, 1};
        case AxisType::XR:
            return {-1, 0, 0};
        case AxisType::YR:
            return {0, -1, 0};
        case AxisType::ZR:
            return {0, 0, -1};
        case AxisType::None:
            break;
        }
        return {0, 0, 0};
    }
};

} // namespace game::KLOVBezier
