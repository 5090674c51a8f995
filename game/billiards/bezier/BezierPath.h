#pragma once

#include "game/billiards/bezier/BezierGroup.h"
#include "game/billiards/bezier/BezierPathPosition.h"
#include "game/billiards/bezier/PathNode.h"

#include <memory>
#include <vector>

namespace game::KLOVBezier {

/// A path: the samples of its groups, in group order, strung into one linked list of nodes with
/// running distances (measured in 3D by this variant).
class BezierPath {
public:
    BezierPath() = default;
    virtual ~BezierPath() = default;
    BezierPath(const BezierPath&) = delete;
    BezierPath& operator=(const BezierPath&) = delete;

    std::vector<std::unique_ptr<PathNode>> PathNodes;
    float PathDistance = 0.0f;
    float PathActualDistance = 0.0f;
    float nodeSpaceAround = 0.0f;
    /// The groups in child order; set before freshPath.
    std::vector<BezierGroup> BezierGroups;

    [[nodiscard]] int PathLength() const { return static_cast<int>(PathNodes.size()); }

    /// Builds the node list from the groups (sampling those not yet sampled).
    void freshPath() { RecalculateDrawPoints(); }
    virtual void RecalculateDrawPoints();
    [[nodiscard]] virtual std::unique_ptr<PathNode> GeneratePathNode(int index, glm::vec3 position);
    [[nodiscard]] virtual float getNextDistance(const PathNode& node) const { return node.NextDistance; }
    [[nodiscard]] virtual float getPreDistance(const PathNode& node) const { return node.PreDistance; }

    /// 0 for a negative index, else at most the last index (-1 on a path without nodes).
    [[nodiscard]] int getRangedIndex(int index) const;
    /// The node whose segment holds a measured distance, searched from a starting index; -1 without nodes.
    [[nodiscard]] int GetChangedIndexByDistance(float aimDistance, int index) const;
    [[nodiscard]] glm::vec3 GetLerpPositionByNodeIndex(int nodeIndex, float startDistance) const;
    /// The node's aim point ("Postion": the library's spelling of position).
    [[nodiscard]] glm::vec3 GetAimPostionByNodeIndex(int nodeIndex) const;
    [[nodiscard]] BezierPathPosition GetBezierPathPosition(float aimDistance, int index) const;
};

/// A path measured in the x-y plane.
class BezierPath2D : public BezierPath {
public:
    [[nodiscard]] float getNextDistance(const PathNode& node) const override { return node.NextDistance2D; }
    [[nodiscard]] float getPreDistance(const PathNode& node) const override { return node.PreDistance2D; }
};

} // namespace game::KLOVBezier
