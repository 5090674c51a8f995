/*
 * Finds in closed form when a circle moving along a straight path first touches another circle or
 * a one-sided segment, and how far apart such shapes are at rest. The segment sweep tries the face
 * of the segment first and falls back to its two ends, swept as circles of radius zero through the
 * circle sweep. Times count in lengths of d, and a sweep without a touch returns an empty
 * optional. Nothing is kept between calls.
 */
#include "engine/physics/PlanarGeometry.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine::planar {

namespace {

glm::vec2 UnitOr(glm::vec2 v, glm::vec2 fallback) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : fallback;
}

Touch TouchAt(float t, glm::vec2 centre, glm::vec2 target, float targetRadius, glm::vec2 fallbackNormal) {
    const glm::vec2 normal = UnitOr(centre - target, fallbackNormal);
    return Touch{t, normal, target + normal * targetRadius};
}

} // namespace

std::optional<Touch> SweepCircleCircle(glm::vec2 c0, glm::vec2 d, float radius, glm::vec2 target,
                                       float targetRadius, float maxT, StartOverlap mode) {
    // Solved in double: |m + d t| = R, m = c0 - target.
    const double mx = double(c0.x) - double(target.x);
    const double my = double(c0.y) - double(target.y);
    const double reach = double(radius) + double(targetRadius);
    // Negative or zero while the circles overlap or touch; b below is negative while the path
    // heads toward the target.
    const double c = mx * mx + my * my - reach * reach;
    const double b = mx * double(d.x) + my * double(d.y);
    // Stands in for the normal when both centres coincide: against the motion, or +x when d is
    // zero too.
    const glm::vec2 away = UnitOr(-d, glm::vec2(1.0f, 0.0f));
    if (c <= 0.0) {
        if (mode == StartOverlap::Ignore || (mode == StartOverlap::TouchIfApproaching && b >= 0.0))
            return std::nullopt;
        return TouchAt(0.0f, c0, target, targetRadius, away);
    }
    if (b >= 0.0)
        return std::nullopt;
    const double a = double(d.x) * double(d.x) + double(d.y) * double(d.y);
    // A negative value means the path passes beside the target. Example: c0 (0,0), d (1,0), target
    // (5,0), both radii 1 give b = -5, c = 21, disc = 4 and t = 21 / (5 + 2) = 3, where the
    // centres are 2 apart.
    const double disc = b * b - a * c;
    if (a <= 0.0 || disc < 0.0)
        return std::nullopt;
    // c / (-b + sqrt(disc)) is the smaller root without cancellation.
    const double t = c / (-b + std::sqrt(disc));
    if (t > double(maxT))
        return std::nullopt;
    const glm::vec2 centre(float(double(c0.x) + double(d.x) * t), float(double(c0.y) + double(d.y) * t));
    return TouchAt(float(t), centre, target, targetRadius, away);
}

namespace {

// The two end caps of a segment: only touches beside the segment and in front of it count.
std::optional<Touch> SweepEdgeCaps(glm::vec2 c0, glm::vec2 d, float radius, glm::vec2 a, glm::vec2 b,
                                   glm::vec2 n, float maxT, StartOverlap mode, float tolerance) {
    const glm::vec2 e = b - a;
    const float length2 = glm::dot(e, e);
    std::optional<Touch> best;
    for (glm::vec2 vertex : {a, b}) {
        auto touch = SweepCircleCircle(c0, d, radius, vertex, 0.0f, maxT, mode);
        if (!touch || (best && touch->t >= best->t))
            continue;
        const glm::vec2 centre = c0 + d * touch->t;
        // e is not normalised, so the projection is scaled by the length and compared with length2
        // instead of the length.
        const float along = glm::dot(centre - a, e);
        const bool beside = along <= 0.0f || along >= length2;
        if (beside && glm::dot(centre - a, n) >= -tolerance)
            best = touch;
    }
    return best;
}

} // namespace

std::optional<Touch> SweepCircleEdge(glm::vec2 c0, glm::vec2 d, float radius, glm::vec2 a, glm::vec2 b,
                                     glm::vec2 frontNormal, float maxT, StartOverlap mode, float tolerance) {
    const glm::vec2 e = b - a;
    const float length = glm::length(e);
    const glm::vec2 n = frontNormal;
    const glm::vec2 rel = c0 - a;
    const float s0 = glm::dot(rel, n);
    // Must come before the division by length below; it also drops starts behind the front.
    if (length <= 0.0f || s0 < -tolerance)
        return std::nullopt;
    const glm::vec2 u = e / length;
    const float dn = glm::dot(d, n);
    // A ray counts as on the segment within the tolerance; a circle touches it at its radius.
    const float band = radius > 0.0f ? radius : tolerance;
    const float slack = radius > 0.0f ? 0.0f : tolerance;
    const float along0 = glm::dot(rel, u);
    // The start already touches the face, so t is 0 and the point is the centre projected onto the
    // segment's line.
    if (s0 <= band && along0 >= -slack && along0 <= length + slack) {
        if (mode == StartOverlap::Ignore || (mode == StartOverlap::TouchIfApproaching && dn >= 0.0f))
            return std::nullopt;
        return Touch{0.0f, n, c0 - n * s0};
    }
    // A start within the band but past an end skips this block and can only meet an end.
    if (s0 > band) {
        if (dn >= 0.0f)
            return std::nullopt;
        // The centre touches the line when its height has fallen to radius: s0 = 5, radius = 1 and
        // dn = -0.5 give t = 8.
        const float t = (s0 - radius) / -dn;
        if (t <= maxT) {
            const glm::vec2 centre = c0 + d * t;
            const float along = glm::dot(centre - a, u);
            // The first touch of the line inside the segment comes before any touch of its ends.
            if (along >= -slack && along <= length + slack)
                return Touch{t, n, centre - n * radius};
        }
    }
    // A ray has no width to catch an end with; the slack above has already covered hits just past
    // the ends.
    if (radius <= 0.0f)
        return std::nullopt;
    return SweepEdgeCaps(c0, d, radius, a, b, n, maxT, mode, tolerance);
}

Gap CircleCircleGap(glm::vec2 a, float radiusA, glm::vec2 b, float radiusB) {
    const glm::vec2 diff = a - b;
    const float distance = glm::length(diff);
    // Coincident centres have no direction, so +x keeps the normal a unit vector.
    const glm::vec2 normal = distance > 0.0f ? diff / distance : glm::vec2(1.0f, 0.0f);
    return Gap{distance - radiusA - radiusB, normal, b + normal * radiusB};
}

std::optional<Gap> CircleEdgeGap(glm::vec2 c, float radius, glm::vec2 a, glm::vec2 b, glm::vec2 frontNormal) {
    const glm::vec2 e = b - a;
    const glm::vec2 rel = c - a;
    const float s = glm::dot(rel, frontNormal);
    const float length2 = glm::dot(e, e);
    // Unlike the sweep, this has no tolerance: a centre slightly behind the front already gives no
    // gap.
    if (s < 0.0f || length2 <= 0.0f)
        return std::nullopt;
    const float along = glm::dot(rel, e);
    if (along >= 0.0f && along <= length2)
        return Gap{s - radius, frontNormal, c - frontNormal * s};
    // Past an end the nearest point is that vertex. With a (0,0), b (4,0), front (0,1), c (7,4)
    // and radius 1, along is 28 against 16, so b is nearest at distance 5 and the separation is 4.
    const glm::vec2 vertex = along < 0.0f ? a : b;
    const glm::vec2 diff = c - vertex;
    const float distance = glm::length(diff);
    const glm::vec2 normal = distance > 0.0f ? diff / distance : frontNormal;
    return Gap{distance - radius, normal, vertex};
}

} // namespace engine::planar
