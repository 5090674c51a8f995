/*
 * Strings the samples of a path's groups into one doubly linked run of nodes and answers queries
 * by distance along it. The build must run before any query, because it fills the start distances
 * and the mean spacing that the search relies on. A position query first finds the node for a
 * distance, then asks that node for the interpolated point and the aim. Subclasses change the
 * measure through the virtual distance getters and the node factory.
 */
#include "game/billiards/bezier/BezierPath.h"

#include "game/billiards/bezier/BezierPathNormal.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <cmath>

namespace game::KLOVBezier {

void BezierPath::RecalculateDrawPoints() {
    // Destroys the old nodes, so raw node pointers kept from an earlier build dangle after this.
    PathNodes.clear();
    PathDistance = 0.0f;
    PathActualDistance = 0.0f;
    PathNode* previous = nullptr;
    int runningIndex = 0;
    for (BezierGroup& group : BezierGroups) {
        // Samples are cached per group: changed control points show up only after the group is
        // sampled again, while its transform is applied on every rebuild.
        if (!group.PathPosLst)
            group.RecalculateDrawPoints();
        const std::vector<glm::vec3>& samples = *group.PathPosLst;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            std::unique_ptr<PathNode> node =
                GeneratePathNode(runningIndex + static_cast<int>(i), group.TransformPoint(samples[i]));
            node->SetPreNode(previous);
            if (previous != nullptr) {
                previous->SetNextNode(node.get());
                // The distance before the segment is added is where that segment starts: nodes at
                // x = 0, 3 and 7 get starts 0, 3 and 7, and a total of 7.
                previous->StartDistance = PathDistance;
                PathDistance += getNextDistance(*previous);
            }
            previous = node.get();
            PathNodes.push_back(std::move(node));
        }
        runningIndex += static_cast<int>(samples.size());
    }
    if (previous != nullptr)
        previous->StartDistance = PathDistance;
    // Leaves out the first and last segments and always adds 3D lengths: with 5 nodes it sums the
    // segments leaving nodes 1 and 2.
    for (std::size_t i = 1; i + 2 < PathNodes.size(); ++i)
        PathActualDistance += PathNodes[i]->NextDistance;
    if (!PathNodes.empty())
        nodeSpaceAround = PathDistance / static_cast<float>(PathNodes.size());
}

std::unique_ptr<PathNode> BezierPath::GeneratePathNode(int index, glm::vec3 position) {
    return std::make_unique<PathNode>(index, position, AxisType::None);
}

int BezierPath::getRangedIndex(int index) const {
    if (index < 0)
        return 0;
    return std::min(index, PathLength() - 1);
}

int BezierPath::GetChangedIndexByDistance(float d, int start) const {
    if (PathNodes.empty())
        return -1;
    const int last = PathLength() - 1;
    if (d <= 0.0f)
        return 0;
    if (d >= PathDistance)
        return last;
    const int s = getRangedIndex(start);
    const float delta = d - PathNodes[static_cast<std::size_t>(s)]->StartDistance;
    const PathNode& from = *PathNodes[static_cast<std::size_t>(s)];
    // Guesses the jump from the mean of the local segment length and the average spacing. With
    // nodes at 0, 1, 2, 3, 4, d = 2.5 and start 0, it is 2 * 2.5 / (1 + 0.8) = 2.78, cut to 2, and
    // node 2 already holds 2.5.
    const float step = delta < 0.0f ? getPreDistance(from) : getNextDistance(from);
    // The estimate jumps from the index asked for (not the ranged one). A jump beyond the int range or
    // with no finite size counts as the most negative int, so the walk then starts at the first node.
    const double estimate = 2.0 * static_cast<double>(delta) / (static_cast<double>(step) + nodeSpaceAround);
    constexpr double kIntMin = std::numeric_limits<int>::min();
    constexpr double kIntMax = std::numeric_limits<int>::max();
    const std::int64_t jump = std::isfinite(estimate) && estimate > kIntMin - 1.0 && estimate < kIntMax + 1.0
                                  ? static_cast<std::int64_t>(estimate)
                                  : static_cast<std::int64_t>(kIntMin);
    // Added in 64 bits, since start plus jump can pass the int range.
    const std::int64_t aim = std::clamp<std::int64_t>(std::int64_t{start} + jump, kIntMin, kIntMax);
    int k = getRangedIndex(static_cast<int>(aim));
    // Enough steps to reach either end from k, so a poor guess costs time but not the result.
    const int walks = std::max(k + 1, last - k);
    for (int i = 0; i < walks; ++i) {
        if (PathNodes[static_cast<std::size_t>(k)]->StartDistance > d) {
            k = std::max(k - 1, 0);
        } else if (k + 1 <= last && PathNodes[static_cast<std::size_t>(k + 1)]->StartDistance > d) {
            break;
        } else {
            k = std::min(k + 1, last);
        }
    }
    return k;
}

glm::vec3 BezierPath::GetLerpPositionByNodeIndex(int nodeIndex, float startDistance) const {
    const int k = getRangedIndex(nodeIndex);
    if (k < 0)
        return glm::vec3(0.0f);
    return PathNodes[static_cast<std::size_t>(k)]->Lerp(startDistance);
}

glm::vec3 BezierPath::GetAimPostionByNodeIndex(int nodeIndex) const {
    const int k = getRangedIndex(nodeIndex);
    if (k < 0)
        return glm::vec3(0.0f);
    return PathNodes[static_cast<std::size_t>(k)]->AimPos;
}

BezierPathPosition BezierPath::GetBezierPathPosition(float aimDistance, int index) const {
    BezierPathPosition out;
    out.SetStartDistance(aimDistance);
    const int k = GetChangedIndexByDistance(aimDistance, index);
    out.SetNodeIndex(k);
    out.SetPosition(GetLerpPositionByNodeIndex(k, aimDistance));
    out.SetTargetPosition(GetAimPostionByNodeIndex(k));
    return out;
}

// Both axis types of a pair, such as Y and YR, clear the same coordinate: (1, 2, 3) becomes (1, 0,
// 3).
glm::vec3 BezierPathNormal::resetNormal(glm::vec3 p) const {
    switch (axisNormal.Type) {
    case AxisType::X:
    case AxisType::XR:
        p.x = 0.0f;
        break;
    case AxisType::Y:
    case AxisType::YR:
        p.y = 0.0f;
        break;
    case AxisType::Z:
    case AxisType::ZR:
        p.z = 0.0f;
        break;
    case AxisType::None:
        break;
    }
    return p;
}

} // namespace game::KLOVBezier
