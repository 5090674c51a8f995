#pragma once

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace engine {
class Transform;
}

namespace game::KLOVBezier {

/// A list of transforms read for their world positions (entries must not be null).
using TransformList = std::span<const engine::Transform* const>;

/// Point evaluators and fixed-count samplers of lines and Bezier curves (t from 0 to 1).
class BezierUtils {
public:
    [[nodiscard]] static glm::vec3 CalculateLineBezierPoint(float t, glm::vec3 p0, glm::vec3 p1);
    /// The quadratic point over three points (the name says cubic; callers rely on the quadratic).
    [[nodiscard]] static glm::vec3 CalculateCubicBezierPoint(float t, glm::vec3 p0, glm::vec3 p1,
                                                             glm::vec3 p2);
    /// The same quadratic point, used by the interface to lay out curved flights.
    [[nodiscard]] static glm::vec3 CalculateCubicBezierPointPublic(float t, glm::vec3 p0, glm::vec3 p1,
                                                                   glm::vec3 p2);
    /// The cubic point over four points.
    [[nodiscard]] static glm::vec3 CalculateThreePowerBezierPoint(float t, glm::vec3 p0, glm::vec3 p1,
                                                                  glm::vec3 p2, glm::vec3 p3);
    /// The point of the curve of any order over the list; an empty list answers the zero vector.
    [[nodiscard]] static glm::vec3 CalculateBezierPoint(float t, std::span<const glm::vec3> points);
    /// The same over the transforms' world positions; fewer than two answer the first one's position (none:
    /// the zero vector).
    [[nodiscard]] static glm::vec3 CalculateBezierPoint(float t, TransformList transforms);

    /// n points at t = i / (n - 1); one point is the start, none an empty list ("Beizer": the library's
    /// spelling of Bezier, kept in every sampler's name).
    [[nodiscard]] static std::vector<glm::vec3> GetLineBeizerList(glm::vec3 start, glm::vec3 end, int n);
    [[nodiscard]] static std::vector<glm::vec3> GetCubicBeizerList(glm::vec3 start, glm::vec3 control,
                                                                   glm::vec3 end, int n);
    [[nodiscard]] static std::vector<glm::vec3>
    GetThreePowerBeizerList(glm::vec3 start, glm::vec3 control1, glm::vec3 control2, glm::vec3 end, int n);
    /// n points of the curve over the whole list; an empty list gives an empty result.
    [[nodiscard]] static std::vector<glm::vec3> GetBeizerList(std::span<const glm::vec3> points, int n);
    /// The same over the transforms' world positions ("Beizer" is the library's spelling of Bezier).
    [[nodiscard]] static std::vector<glm::vec3> GetBeizerList(TransformList transforms, int n);

    /// The transforms' world positions, in order.
    [[nodiscard]] static std::vector<glm::vec3> PositionsOf(TransformList transforms);

    /// The sample parameter of point i of n (0 for a single sample).
    [[nodiscard]] static float SampleT(int i, int n);
};

} // namespace game::KLOVBezier
