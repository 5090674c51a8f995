/*
 * Samples chained cubic pieces at even steps of t into one polyline, leaving the curve formula and
 * the reading of transforms to BezierUtils.
 */
#include "game/billiards/bezier/BezierCurves.h"

#include "game/billiards/bezier/BezierUtils.h"

namespace game::KLOVBezier {

glm::vec3 BezierCurves::CalculateBezierPoint(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2,
                                             glm::vec3 p3) {
    return BezierUtils::CalculateThreePowerBezierPoint(t, p0, p1, p2, p3);
}

std::vector<glm::vec3> BezierCurves::GetDrawingPoints(std::span<const glm::vec3> c, int segmentsPerCurve) {
    std::vector<glm::vec3> out;
    // Neighbouring pieces share a joint, so seven points give pieces starting at 0 and 3; leftover
    // points that complete no piece are ignored.
    for (std::size_t i = 0; i + 3 < c.size(); i += 3) {
        // Only the first piece emits t = 0, since a later one would repeat the joint its
        // predecessor ended on.
        if (i == 0)
            out.push_back(CalculateBezierPoint(0.0f, c[0], c[1], c[2], c[3]));
        for (int j = 1; j <= segmentsPerCurve; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(segmentsPerCurve);
            out.push_back(CalculateBezierPoint(t, c[i], c[i + 1], c[i + 2], c[i + 3]));
        }
    }
    return out;
}

std::vector<glm::vec3> BezierCurves::GetDrawingTransPoints(TransformList controlPoints,
                                                           int segmentsPerCurve) {
    const std::vector<glm::vec3> positions = BezierUtils::PositionsOf(controlPoints);
    return GetDrawingPoints(positions, segmentsPerCurve);
}

} // namespace game::KLOVBezier
