#pragma once

#include "game/billiards/bezier/BezierUtils.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace game::KLOVBezier {

/// Chains of cubic pieces over control points c0, c1, c2, ... sharing their joint points.
class BezierCurves {
public:
    [[nodiscard]] static glm::vec3 CalculateBezierPoint(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2,
                                                        glm::vec3 p3);
    /// 1 + pieces x segmentsPerCurve points; fewer than four control points give none.
    [[nodiscard]] static std::vector<glm::vec3> GetDrawingPoints(std::span<const glm::vec3> controlPoints,
                                                                 int segmentsPerCurve);
    /// The same chain over the transforms' world positions.
    [[nodiscard]] static std::vector<glm::vec3> GetDrawingTransPoints(TransformList controlPoints,
                                                                      int segmentsPerCurve);
};

} // namespace game::KLOVBezier
