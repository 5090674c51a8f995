/*
 * Measures a path node's links to its neighbours in 3D, in the x-y plane and across the node's
 * axis, and interpolates along the segment to the next node. Each link call changes just the node
 * it is called on, so the builder must set both directions.
 */
#include "game/billiards/bezier/PathNode.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::KLOVBezier {
namespace {

float Length2D(glm::vec3 d) {
    return std::sqrt(d.x * d.x + d.y * d.y);
}

float LengthAcross(glm::vec3 d, glm::vec3 n) {
    const float nn = glm::dot(n, n);
    if (nn < std::numeric_limits<float>::min())
        return glm::length(d);
    // Removes the part of d along n; dividing by nn lets n have any length. For d = (3, 4, 0) and
    // n = (0, 2, 0), (3, 0, 0) remains, so 3.
    return glm::length(d - n * (glm::dot(d, n) / nn));
}

} // namespace

PathNode::PathNode(int index, glm::vec3 position, AxisType type)
    : axisNormal{type}, Position(position), Index(index) {}

void PathNode::SetPreNode(PathNode* node) {
    preNode = node;
    if (node == nullptr)
        return;
    const glm::vec3 d = node->Position - Position;
    PreDistance = glm::length(d);
    PreDistance2D = Length2D(d);
    PreDistanceNormal = LengthAcross(d, axisNormal.Normal());
    // An end node aims one unit onwards in the direction of arrival: coming from x = 0 to x = 2,
    // it aims at x = 3.
    if (nextNode == nullptr)
        AimPos = PreDistance <= 0.00001f ? Position : Position - d / PreDistance;
}

void PathNode::SetNextNode(PathNode* node) {
    nextNode = node;
    if (node == nullptr)
        return;
    const glm::vec3 d = node->Position - Position;
    NextDistance = glm::length(d);
    NextDistance2D = Length2D(d);
    NextDistanceNormal = LengthAcross(d, axisNormal.Normal());
    AimPos = node->Position;
}

glm::vec3 PathNode::Lerp(float distance) const {
    // A zero-length segment has nowhere to go: its start is its end.
    if (nextNode == nullptr || !(NextDistance > 0.0f))
        return Position;
    const float u = std::clamp((distance - StartDistance) / NextDistance, 0.0f, 1.0f);
    return Position + (nextNode->Position - Position) * u;
}

} // namespace game::KLOVBezier
