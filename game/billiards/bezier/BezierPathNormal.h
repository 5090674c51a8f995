#pragma once

#include "game/billiards/bezier/BezierPath.h"

namespace game::KLOVBezier {

/// A path measured across one axis (the table outline: axis Y, measured in the table plane).
class BezierPathNormal : public BezierPath {
public:
    AxisNormal axisNormal;

    [[nodiscard]] const AxisNormal& Axis() const { return axisNormal; }
    /// The position with the coordinate of the path's axis set to 0.
    [[nodiscard]] glm::vec3 resetNormal(glm::vec3 position) const;

    [[nodiscard]] std::unique_ptr<PathNode> GeneratePathNode(int index, glm::vec3 position) override {
        return std::make_unique<PathNode>(index, position, axisNormal.Type);
    }
    [[nodiscard]] float getNextDistance(const PathNode& node) const override {
        return node.NextDistanceNormal;
    }
    [[nodiscard]] float getPreDistance(const PathNode& node) const override { return node.PreDistanceNormal; }
};

} // namespace game::KLOVBezier
