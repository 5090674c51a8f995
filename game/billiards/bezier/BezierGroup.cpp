/*
 * Samples one curve through BezierUtils, choosing the formula by the number of control points.
 * Sampled points stay in the control points' own space, and only EvaluatePosition applies
 * localToWorld. PathPosLst holds the last sampling, so it reflects edits to the control points
 * only after RecalculateDrawPoints has run.
 */
#include "game/billiards/bezier/BezierGroup.h"

#include "engine/core/Log.h"
#include "game/billiards/bezier/BezierUtils.h"

#include <algorithm>
#include <cmath>

namespace game::KLOVBezier {

std::vector<glm::vec3> BezierGroup::Sample(int count) const {
    const auto& c = m_Controlpoints;
    switch (c.size()) {
    case 0:
        return {};
    case 1:
        return {c[0].position};
    case 2:
        return BezierUtils::GetLineBeizerList(c[0].position, c[1].position, count);
    case 3:
        return BezierUtils::GetCubicBeizerList(c[0].position, c[1].position, c[2].position, count);
    case 4:
        return BezierUtils::GetThreePowerBeizerList(c[0].position, c[1].position, c[2].position,
                                                    c[3].position, count);
    default:
        break;
    }
    std::vector<glm::vec3> points;
    points.reserve(c.size());
    for (const ControlPoint& p : c)
        points.push_back(p.position);
    return BezierUtils::GetBeizerList(points, count);
}

void BezierGroup::RecalculateDrawPoints() {
    PathPosLst = Sample(SegmentsPerCurve);
    // The new points are already stored here, so a low segment count is logged but does not stop
    // the update.
    if (SegmentsPerCurve < static_cast<int>(m_Controlpoints.size()))
        engine::Log::Error("bezier Group {} SegmentsPerCurve number less than Control Points", name);
}

std::vector<glm::vec3> BezierGroup::GetCustomDrawPoints(int multi) const {
    return Sample(multi * SegmentsPerCurve);
}

float BezierGroup::StandardizePos(float pos) const {
    // Returning early for an empty group also keeps the unsigned size() - 1 below from wrapping.
    if (m_Controlpoints.size() <= 1 || pos < 0.0f)
        return 0.0f;
    return std::min(pos, static_cast<float>(m_Controlpoints.size() - 1));
}

glm::vec3 BezierGroup::EvaluatePosition(float pos) {
    if (m_Controlpoints.empty())
        return TransformPoint(glm::vec3(0.0f));
    RecalculateDrawPoints();
    // The cast drops the fraction, so the result is a control point: with four of them, 2.7 picks
    // index 2 and 9 is clamped to 3.
    const auto index = static_cast<std::size_t>(StandardizePos(pos));
    return TransformPoint(m_Controlpoints[index].position);
}

float BezierGroup::MaxPos() const {
    // Converting to float before subtracting lets an empty group reach -1, which the max raises to
    // 0.
    return std::max(static_cast<float>(m_Controlpoints.size()) - 1.0f, 0.0f);
}

int BezierGroup::PathLength() const {
    return PathPosLst ? static_cast<int>(PathPosLst->size()) : 0;
}

void BezierGroup::Reset() {
    m_Controlpoints = {{{-1, 0, 0}, 0}, {{-1, 0, 1}, 0}, {{1, 0, 1}, 0}, {{1, 0, 0}, 0}};
    RecalculateDrawPoints();
}

glm::vec3 BezierGroup::TransformPoint(glm::vec3 local) const {
    // With w = 1 the matrix's translation applies to the point as well as its rotation and scale.
    const glm::vec4 world = localToWorld * glm::vec4(local, 1.0f);
    return {world.x, world.y, world.z};
}

} // namespace game::KLOVBezier
