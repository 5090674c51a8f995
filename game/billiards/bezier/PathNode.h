#pragma once

#include "game/billiards/bezier/AxisNormal.h"

#include <glm/vec3.hpp>

namespace game::KLOVBezier {

/// One sample point of a path, linked to its neighbours, with measured distances to them.
class PathNode {
public:
    PathNode(int index, glm::vec3 position, AxisType type);

    PathNode* preNode = nullptr;
    PathNode* nextNode = nullptr;
    AxisNormal axisNormal;
    glm::vec3 Position{0.0f};
    int Index = 0;
    float StartDistance = 0.0f;
    float PreDistance = 0.0f;
    float PreDistance2D = 0.0f;
    float NextDistance = 0.0f;
    float NextDistance2D = 0.0f;
    float PreDistanceNormal = 0.0f;
    float NextDistanceNormal = 0.0f;
    glm::vec3 AimPos{0.0f};

    /// Links the previous node and measures the distances to it (null: nothing).
    void SetPreNode(PathNode* node);
    /// Links the next node, measures the distances to it and aims at it (null: nothing).
    void SetNextNode(PathNode* node);
    void SetStartDis(float distance) { StartDistance = distance; }
    /// The point at a path distance on the segment to the next node, clamped to the segment.
    [[nodiscard]] glm::vec3 Lerp(float distance) const;
};

} // namespace game::KLOVBezier
