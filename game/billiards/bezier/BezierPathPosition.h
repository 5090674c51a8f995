#pragma once

#include <glm/vec3.hpp>

namespace game::KLOVBezier {

/// A place on a path: its measured distance, the node whose segment holds it, the point and the aim.
struct BezierPathPosition {
    float StartDistance = 0.0f;
    int RelatedNodeIndex = 0;
    glm::vec3 Position{0.0f};
    glm::vec3 TargetPosition{0.0f};

    void SetStartDistance(float d) { StartDistance = d; }
    void SetNodeIndex(int i) { RelatedNodeIndex = i; }
    void SetPosition(glm::vec3 p) { Position = p; }
    void SetTargetPosition(glm::vec3 p) { TargetPosition = p; }
};

} // namespace game::KLOVBezier
