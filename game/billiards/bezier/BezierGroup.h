#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game::KLOVBezier {

/// One group of control points of a path, sampled into points in the group's local space.
class BezierGroup {
public:
    /// A hand-placed control point; roll is carried along and not sampled.
    struct ControlPoint {
        glm::vec3 position{0.0f};
        float roll = 0.0f;

        [[nodiscard]] glm::vec4 AsVector4() const { return {position, roll}; }
        [[nodiscard]] static ControlPoint FromVector4(glm::vec4 v) { return {{v.x, v.y, v.z}, v.w}; }
    };
    /// Authoring-view colours (red, green, blue, alpha) and line width.
    struct Appearance {
        glm::vec4 pointColor{0, 0, 1, 1};
        glm::vec4 pathColor{0, 1, 0, 1};
        glm::vec4 controlColor{1, 0.92156863f, 0.015686275f, 1};
        float width = 0.2f;
    };

    BezierGroup() = default;
    virtual ~BezierGroup() = default;
    BezierGroup(const BezierGroup&) = default;
    BezierGroup& operator=(const BezierGroup&) = default;

    int SegmentsPerCurve = 20;
    /// Samples in local space; absent until first sampled.
    std::optional<std::vector<glm::vec3>> PathPosLst;
    std::vector<ControlPoint> m_Controlpoints;
    Appearance m_Appearance;
    /// The group object's name (for messages) and its local-to-world transform.
    std::string name = "group";
    glm::mat4 localToWorld{1.0f};

    /// Samples the group into PathPosLst.
    void RecalculateDrawPoints();
    void InvalidateDistanceCache() { RecalculateDrawPoints(); }
    void UpdateControlPoints() { RecalculateDrawPoints(); }
    /// A new list sampled with multi x SegmentsPerCurve points, in local space; PathPosLst is untouched.
    [[nodiscard]] std::vector<glm::vec3> GetCustomDrawPoints(int multi) const;
    /// pos kept within the control-point range (0 for at most one point or a negative pos).
    [[nodiscard]] virtual float StandardizePos(float pos) const;
    /// World position of the control point numbered by pos; the group's own position without points.
    [[nodiscard]] glm::vec3 EvaluatePosition(float pos);
    [[nodiscard]] float MinPos() const { return 0.0f; }
    [[nodiscard]] float MaxPos() const;
    [[nodiscard]] int PathLength() const;
    /// Authoring reset: four points of a default arch, re-sampled.
    void Reset();

    /// A local point in world space.
    [[nodiscard]] glm::vec3 TransformPoint(glm::vec3 local) const;

private:
    [[nodiscard]] std::vector<glm::vec3> Sample(int count) const;
};

} // namespace game::KLOVBezier
