/*
 * Evaluates Bezier curves at a parameter t and samples them into point lists. The list builders
 * differ only in the evaluator they hand to one shared sampling loop, which spaces t evenly from 0
 * to 1. The transform overloads first copy world positions out and then use the point versions.
 * Nothing is kept between calls.
 */
#include "game/billiards/bezier/BezierUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game::KLOVBezier {
namespace {

// Calls the evaluator once per sample, in order of rising t.
template <typename F> std::vector<glm::vec3> Sample(int n, F&& at) {
    std::vector<glm::vec3> out;
    // Also stops a negative n, which would turn into a huge size in the reserve below.
    if (n <= 0)
        return out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out.push_back(at(BezierUtils::SampleT(i, n)));
    return out;
}

} // namespace

float BezierUtils::SampleT(int i, int n) {
    // A single sample would otherwise divide by zero.
    if (n <= 1)
        return 0.0f;
    // Dividing by n - 1 puts the last sample exactly on t = 1: for n = 5, t runs 0, 0.25, 0.5,
    // 0.75, 1.
    return static_cast<float>(i) / static_cast<float>(n - 1);
}

// t is not clamped, so values outside 0 to 1 extrapolate beyond the end points.
glm::vec3 BezierUtils::CalculateLineBezierPoint(float t, glm::vec3 p0, glm::vec3 p1) {
    return (1.0f - t) * p0 + t * p1;
}

glm::vec3 BezierUtils::CalculateCubicBezierPoint(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2) {
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

glm::vec3 BezierUtils::CalculateCubicBezierPointPublic(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2) {
    return CalculateCubicBezierPoint(t, p0, p1, p2);
}

glm::vec3 BezierUtils::CalculateThreePowerBezierPoint(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2,
                                                      glm::vec3 p3) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * t * u * u * p1 + 3.0f * t * t * u * p2 + t * t * t * p3;
}

// Repeatedly blends neighbours until one point is left (de Casteljau). For x values 0, 4, 0 at t =
// 0.5 the passes give 2, 2 and then 2. The work per point grows with the square of the list size.
glm::vec3 BezierUtils::CalculateBezierPoint(float t, std::span<const glm::vec3> points) {
    if (points.empty())
        return glm::vec3(0.0f);
    std::vector<glm::vec3> work(points.begin(), points.end());
    while (work.size() > 1) {
        // Must run upwards: each step overwrites entry k but still needs the old value of entry k
        // + 1.
        for (std::size_t k = 0; k + 1 < work.size(); ++k)
            work[k] = (1.0f - t) * work[k] + t * work[k + 1];
        work.pop_back();
    }
    return work.front();
}

std::vector<glm::vec3> BezierUtils::GetLineBeizerList(glm::vec3 start, glm::vec3 end, int n) {
    return Sample(n, [&](float t) { return CalculateLineBezierPoint(t, start, end); });
}

std::vector<glm::vec3> BezierUtils::GetCubicBeizerList(glm::vec3 start, glm::vec3 control, glm::vec3 end,
                                                       int n) {
    return Sample(n, [&](float t) { return CalculateCubicBezierPoint(t, start, control, end); });
}

std::vector<glm::vec3> BezierUtils::GetThreePowerBeizerList(glm::vec3 start, glm::vec3 control1,
                                                            glm::vec3 control2, glm::vec3 end, int n) {
    return Sample(n,
                  [&](float t) { return CalculateThreePowerBezierPoint(t, start, control1, control2, end); });
}

std::vector<glm::vec3> BezierUtils::GetBeizerList(std::span<const glm::vec3> points, int n) {
    // Without this, the evaluator's zero vector for an empty list would yield n points at the
    // origin.
    if (points.empty())
        return {};
    return Sample(n, [&](float t) { return CalculateBezierPoint(t, points); });
}

std::vector<glm::vec3> BezierUtils::PositionsOf(TransformList transforms) {
    std::vector<glm::vec3> positions;
    positions.reserve(transforms.size());
    for (const engine::Transform* transform : transforms)
        positions.push_back(transform->Position());
    return positions;
}

glm::vec3 BezierUtils::CalculateBezierPoint(float t, TransformList transforms) {
    if (transforms.empty())
        return glm::vec3(0.0f);
    if (transforms.size() < 2)
        return transforms.front()->Position();
    const std::vector<glm::vec3> positions = PositionsOf(transforms);
    return CalculateBezierPoint(t, positions);
}

std::vector<glm::vec3> BezierUtils::GetBeizerList(TransformList transforms, int n) {
    // Positions are read once, so all n samples describe the same curve.
    const std::vector<glm::vec3> positions = PositionsOf(transforms);
    return GetBeizerList(positions, n);
}

} // namespace game::KLOVBezier
