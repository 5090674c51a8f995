/*
 * Answers geometric questions about the outline by walking its path nodes as a polygon whose last
 * node joins the first. ClosestPoint finds the nearest segment and hands its point and normal to
 * GetFixedPosition, which casts a physics ray to find the rest position. Without a path, nothing
 * is inside and the nearest point is the query itself at height 0.
 */
#include "game/billiards/TableBounds.h"

#include "game/billiards/GamePhysics.h"
#include "game/billiards/bezier/BezierPathNormal.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

constexpr float kShortSegment = 0.00001f;

// Turns the direction a quarter turn in the table plane: (1, 0, 0) gives (0, 0, 1). The side
// therefore depends on node order, and a vertical segment gives zero.
glm::vec3 SegmentNormal(glm::vec3 u) {
    const float horizontal = std::sqrt(u.x * u.x + u.z * u.z);
    if (horizontal <= kShortSegment)
        return glm::vec3(0.0f);
    return glm::vec3(-u.z, 0.0f, u.x) / horizontal;
}

} // namespace

bool TableBounds::Contains(glm::vec3 pt) const {
    if (bezierPath == nullptr || bezierPath->PathNodes.empty())
        return false;
    const auto& nodes = bezierPath->PathNodes;
    const std::size_t n = nodes.size();
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 a = nodes[i]->Position;
        const glm::vec3 b = nodes[(i + 1) % n]->Position;
        if (a.z == b.z) {
            // A horizontal (or zero-length) segment only matters to points lying on it.
            if (pt.z == a.z && pt.x >= std::min(a.x, b.x) && pt.x <= std::max(a.x, b.x))
                return false;
            continue;
        }
        // The range is half open so that a corner shared by two segments counts once. At z = 1, a
        // segment from 0 to 1 is skipped and the one from 1 to 2 is counted.
        if (!(std::min(a.z, b.z) <= pt.z && pt.z < std::max(a.z, b.z)))
            continue;
        const double x = static_cast<double>(pt.z - a.z) * static_cast<double>(b.x - a.x) /
                             static_cast<double>(b.z - a.z) +
                         static_cast<double>(a.x);
        if (x == static_cast<double>(pt.x))
            return false;
        // Counts crossings on the +x side of the point; an odd total means inside.
        if (x > static_cast<double>(pt.x))
            ++count;
    }
    return count % 2 == 1;
}

BoundHit TableBounds::ClosestPoint(glm::vec3 pt) const {
    const glm::vec3 q{pt.x, 0.0f, pt.z};
    BoundHit hit;
    hit.point = q;
    float best = std::numeric_limits<float>::infinity();
    if (bezierPath != nullptr) {
        const auto& nodes = bezierPath->PathNodes;
        const std::size_t n = nodes.size();
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec3 a = nodes[i]->Position;
            const glm::vec3 b = nodes[(i + 1) % n]->Position;
            const float length = glm::length(b - a);
            if (length <= kShortSegment)
                continue; // a repeated node has no direction of its own
            const glm::vec3 u = (b - a) / length;
            const float s = glm::dot(q - a, u);
            // The projection is clamped to the segment. With a = (0, 0, 0), b = (2, 0, 0) and q =
            // (3, 0, 1), s is 3, so b is the candidate.
            const glm::vec3 candidate = s <= 0.0f ? a : (s >= length ? b : a + u * s);
            const float d = glm::length(q - candidate);
            // Strictly less, so on a tie, as at a corner, the earlier segment supplies the normal.
            if (d < best) {
                best = d;
                hit.point = candidate;
                hit.normal = SegmentNormal(u);
            }
        }
    }
    hit.distance = best;
    // An infinite distance means no usable segment was found, so there is no normal to cast a ray
    // along.
    hit.fixed_pos = std::isinf(best) ? hit.point : GetFixedPosition(hit.point, hit.normal);
    return hit;
}

glm::vec3 TableBounds::GetFixedPosition(glm::vec3 pos, glm::vec3 dir) const {
    const glm::vec3 unit = GamePhysics::SafeNormalize(dir);
    if (!rayCaster || unit == glm::vec3(0.0f))
        return pos;
    const std::optional<OutlineRayHit> hit = rayCaster(pos, unit, kPushBackRayLength, kPushBackMask);
    if (!hit)
        return pos;
    // A pocket hit steps back a fifth as far as a cushion hit.
    const float back = hit->pocket ? 0.2f * GamePhysics::R() : GamePhysics::R();
    return hit->point - dir * back;
}

} // namespace game
