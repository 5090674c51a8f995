#include "engine/physics/PhysicsWorldImpl.h"

#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>

// Ray and circle casts against the enabled colliders on the play plane.

namespace engine {

using namespace physics_world;

std::optional<CastHit> PhysicsWorld::RayCast(const CastQuery& query) const {
    return m_impl->Cast(query, 0.0f);
}

std::optional<CastHit> PhysicsWorld::CircleCast(const CastQuery& query, float radius) const {
    return m_impl->Cast(query, std::max(radius, 0.0f));
}

namespace {

// A ray starting this close to a cushion edge meets it at distance 0.
constexpr float kEdgeStartTolerance = 1e-4f;
// Shorter planar directions make no cast.
constexpr float kMinDirection = 1e-5f;

// One cast in the plane: unit direction d from o, shortened to each hit it meets.
struct Sweep {
    glm::vec2 o{0.0f};
    glm::vec2 d{0.0f};
    glm::vec2 across{0.0f};
    float radius = 0.0f;
    float reach = 0.0f;
    std::optional<planar::Touch> touch;
    std::uint32_t collider = 0;

    void Take(const std::optional<planar::Touch>& t, std::uint32_t index) {
        if (!t || (touch && t->t >= reach))
            return; // ties keep the earlier collider
        touch = t;
        reach = t->t;
        collider = index;
    }
};

// Cushion edges of a chain; most are thrown out by a few dot products before the exact test.
void SweepChain(Sweep& sweep, const ColliderSlot& chain, glm::vec2 at, std::uint32_t index) {
    const float pad = sweep.radius + kEdgeStartTolerance;
    const glm::vec2 castMin = glm::min(sweep.o, sweep.o + sweep.d * sweep.reach) - pad;
    const glm::vec2 castMax = glm::max(sweep.o, sweep.o + sweep.d * sweep.reach) + pad;
    if (glm::any(glm::lessThan(castMax, at + chain.boundsMin)) ||
        glm::any(glm::greaterThan(castMin, at + chain.boundsMax)))
        return;
    const std::size_t n = chain.vertices.size();
    for (std::size_t e = 0; e < n; ++e) {
        const glm::vec2 a = at + chain.vertices[e];
        const glm::vec2 b = at + chain.vertices[(e + 1) % n];
        // Both ends on one side of the swept band, or both before its start or past its reach.
        const float sa = glm::dot(a - sweep.o, sweep.across), sb = glm::dot(b - sweep.o, sweep.across);
        const float ta = glm::dot(a - sweep.o, sweep.d), tb = glm::dot(b - sweep.o, sweep.d);
        if ((sa > pad && sb > pad) || (sa < -pad && sb < -pad) || (ta < -pad && tb < -pad) ||
            (ta > sweep.reach + pad && tb > sweep.reach + pad))
            continue;
        sweep.Take(planar::SweepCircleEdge(sweep.o, sweep.d, sweep.radius, a, b, chain.normals[e],
                                           sweep.reach, planar::StartOverlap::TouchIfApproaching,
                                           kEdgeStartTolerance),
                   index);
    }
}

} // namespace

std::optional<CastHit> PhysicsWorld::Impl::Cast(const CastQuery& query, float radius) const {
    const glm::vec2 dir = Planar(query.direction);
    const float length = glm::length(dir);
    if (length <= kMinDirection || !(query.maxDistance >= 0.0f))
        return std::nullopt;
    Sweep sweep;
    sweep.o = Planar(query.origin);
    sweep.d = dir / length;
    sweep.across = glm::vec2(-sweep.d.y, sweep.d.x);
    sweep.radius = radius;
    sweep.reach = query.maxDistance;
    // Rays starting inside a circle leave it unseen; a circle already touching one meets it when heading in.
    const planar::StartOverlap circleMode =
        radius > 0.0f ? planar::StartOverlap::TouchIfApproaching : planar::StartOverlap::Ignore;
    for (std::uint32_t i = 0; i < colliders.size(); ++i) {
        const ColliderSlot& c = colliders[i];
        if (!c.alive || !c.enabled || c.shape == Shape::Pieces || (c.trigger && !query.includeTriggers) ||
            (LayerBit(c.layer) & query.layerMask) == 0)
            continue;
        const BodySlot& body = bodies[c.body];
        if (body.Out() || IdOf(c.body) == query.excludeBody)
            continue;
        const glm::vec2 at = PlanarPosition(body);
        if (c.shape == Shape::Circle)
            sweep.Take(planar::SweepCircleCircle(sweep.o, sweep.d, radius, at + c.center, c.radius,
                                                 sweep.reach, circleMode),
                       i);
        else
            SweepChain(sweep, c, at, i);
    }
    if (!sweep.touch)
        return std::nullopt;
    const ColliderSlot& c = colliders[sweep.collider];
    return CastHit{Spatial(sweep.touch->point, query.origin.y),
                   Spatial(sweep.touch->normal, 0.0f),
                   sweep.touch->t,
                   IdOf(c.body),
                   ColliderIdOf(sweep.collider),
                   c.layer};
}

} // namespace engine
