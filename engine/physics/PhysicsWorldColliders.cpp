/*
 * Gives bodies their shapes and keeps circles and chains twice: as library fixtures in scaled
 * units, and as plain data in game units, relative to the body, for casts and contact derivation.
 * Outlines and wall strips end in AddChain, flat meshes in AddPieces. Input that can be refused is
 * checked before NewCollider, because that call already registers the collider with its body.
 * ApplyFilter then decides whether the fixtures can collide at all, and RecomputeRadius keeps the
 * body's off-plane test in step with its circles.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/core/Assert.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

// The colliders of the physics world: circles, cushion chains from outlines and wall meshes, flat pieces.

namespace engine {

using namespace physics_world;

// The library pairs two fixtures only if each one's category is in the other's mask, so zero in
// both takes the collider out of every pair. Call it after any change to what `on` reads and after
// adding fixtures, since it visits only those already in the list.
void PhysicsWorld::Impl::ApplyFilter(ColliderSlot& collider) {
    // Switched off by masks: disabling the fixture's body would stop the body as well.
    const bool on = collider.enabled && !bodies[collider.body].Out() && collider.shape != Shape::Pieces;
    b2Filter filter;
    filter.categoryBits = on ? static_cast<uint16>(LayerBit(collider.layer)) : uint16{0};
    filter.maskBits = on ? static_cast<uint16>(kAllLayers) : uint16{0};
    for (b2Fixture* fixture : collider.fixtures)
        fixture->SetFilterData(filter);
}

// The pairs vanish without an End report, because EndContacts works from this same list.
void PhysicsWorld::Impl::DropPairs(std::uint32_t c) {
    auto involves = [c](const PairKey& k) { return k.a == c || k.b == c; };
    std::erase_if(contacts, involves);
    std::erase_if(triggers, involves);
}

// Starts from zero each time so that removing the largest circle shrinks the radius; trigger
// circles count as well. UpdatePlane follows because its threshold is twice this radius.
void PhysicsWorld::Impl::RecomputeRadius(BodySlot& body) {
    body.largestRadius = 0.0f;
    for (std::uint32_t c : body.colliders)
        if (colliders[c].shape == Shape::Circle)
            body.largestRadius = std::max(body.largestRadius, colliders[c].radius);
    UpdatePlane(body);
}

ColliderSlot& PhysicsWorld::Impl::NewCollider(std::uint32_t bodyIndex, Shape shape, int layer,
                                              ColliderId& id) {
    ENGINE_ASSERT(layer >= 0 && layer < kLayerCount, "collider layers are 0..15");
    std::uint32_t index = 0;
    if (!freeColliders.empty()) {
        index = freeColliders.back();
        freeColliders.pop_back();
    } else {
        index = static_cast<std::uint32_t>(colliders.size());
        colliders.emplace_back();
    }
    ColliderSlot& slot = colliders[index];
    const std::uint32_t generation = NextGeneration(slot.generation);
    slot = ColliderSlot{};
    slot.generation = generation;
    slot.alive = true;
    slot.body = bodyIndex;
    slot.shape = shape;
    // Layer 20 ends as 15 if execution gets past the assert; the filter bits have room for 16
    // layers.
    slot.layer = std::clamp(layer, 0, kLayerCount - 1);
    bodies[bodyIndex].colliders.push_back(index);
    id = ColliderIdOf(index);
    return slot;
}

namespace {

b2FixtureDef FixtureDef(const b2Shape* shape, std::uint32_t colliderIndex, float density) {
    b2FixtureDef fd;
    fd.shape = shape;
    fd.density = density;
    fd.friction = 0.0f;
    fd.restitution = 0.0f;
    // Lets a library contact be traced back to its collider.
    fd.userData.pointer = colliderIndex;
    return fd;
}

// Drops points that follow too closely on the previous one (groups of an outline meet at repeated nodes).
std::vector<glm::vec2> Weld(std::vector<glm::vec2> points) {
    // With A, B, B, C, A the result is A, B, C: the first loop drops the repeated B, the second
    // the final A, since the chain closes itself.
    std::vector<glm::vec2> out;
    for (glm::vec2 p : points)
        if (out.empty() || glm::distance(out.back(), p) > kWeldDistance)
            out.push_back(p);
    while (out.size() > 1 && glm::distance(out.back(), out.front()) <= kWeldDistance)
        out.pop_back();
    return out;
}

// Shoelace sum, positive for counter-clockwise loops and negative for clockwise ones. The unit
// square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2.
double TwiceSignedArea(const std::vector<glm::vec2>& loop) {
    double area = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const glm::vec2 p = loop[i];
        const glm::vec2 q = loop[(i + 1) % loop.size()];
        area += double(p.x) * double(q.y) - double(q.x) * double(p.y);
    }
    return area;
}

} // namespace

ColliderId PhysicsWorld::AddCircle(BodyId bodyId, const CircleDef& def) {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.stepping, "colliders are added between steps");
    ENGINE_ASSERT(def.radius > 0.0f, "a circle needs a positive radius");
    BodySlot* body = w.Find(bodyId);
    if (!body)
        return {};
    ColliderId id;
    ColliderSlot& collider = w.NewCollider(bodyId.index, Shape::Circle, def.layer, id);
    collider.trigger = def.isTrigger;
    collider.center = Planar(def.center);
    collider.radius = std::max(def.radius, kWeldDistance);

    b2CircleShape shape;
    shape.m_p = ToLib(collider.center);
    shape.m_radius = collider.radius * kScale;
    // Density 1 gives a dynamic body its mass. CreateFixture copies the shape, so the local one
    // may go out of scope afterwards.
    b2FixtureDef fd = FixtureDef(&shape, id.index, 1.0f);
    fd.isSensor = def.isTrigger;
    collider.fixtures.push_back(body->lib->CreateFixture(&fd));
    w.ApplyFilter(collider);
    // A body has radius 0 until its first circle and so counts as on the plane; one created high
    // above it is taken out by this call.
    w.RecomputeRadius(*body);
    return id;
}

Result<ColliderId> PhysicsWorld::AddOutline(BodyId bodyId, std::span<const glm::vec3> outline, int layer) {
    Impl& w = *m_impl;
    if (!w.Find(bodyId))
        return Error{"no such body"};
    std::vector<glm::vec2> points;
    points.reserve(outline.size());
    for (glm::vec3 p : outline)
        points.push_back(Planar(p));
    return w.AddChain(bodyId.index, std::move(points), layer);
}

Result<ColliderId> PhysicsWorld::Impl::AddChain(std::uint32_t bodyIndex, std::vector<glm::vec2> outline,
                                                int layer) {
    ENGINE_ASSERT(!stepping, "colliders are added between steps");
    BodySlot& body = bodies[bodyIndex];
    if (body.type == BodyType::Dynamic)
        return Error{"a cushion outline needs a static or kinematic body"};
    std::vector<glm::vec2> loop = Weld(std::move(outline));
    if (loop.size() < 3)
        return Error{"an outline needs at least 3 distinct points"};
    const double area = TwiceSignedArea(loop);
    if (std::fabs(area) <= double(kWeldDistance) * double(kWeldDistance))
        return Error{"the outline encloses no area"};
    // The library's chain edges collide on their right side only; clockwise (seen from above, x right,
    // z up) puts that side inside the outline, where the balls are.
    if (area > 0.0)
        std::reverse(loop.begin(), loop.end());

    ColliderId id;
    ColliderSlot& collider = NewCollider(bodyIndex, Shape::Chain, layer, id);
    // Vertex i, normal i and the library's chain child i all describe the edge from vertex i to
    // the next; EndGaps and FirstTouch rely on that shared numbering.
    collider.vertices = loop;
    collider.boundsMin = collider.boundsMax = loop.front();
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const glm::vec2 e = loop[(i + 1) % loop.size()] - loop[i];
        // The right-hand normal, which points inside a clockwise loop: for a square from (0,0) to
        // (1,1), the edge (0,0) to (0,1) gives (1, 0).
        collider.normals.push_back(glm::normalize(glm::vec2(e.y, -e.x)));
        collider.boundsMin = glm::min(collider.boundsMin, loop[i]);
        collider.boundsMax = glm::max(collider.boundsMax, loop[i]);
    }
    std::vector<b2Vec2> libPoints;
    for (glm::vec2 p : loop)
        libPoints.push_back(ToLib(p));
    b2ChainShape shape;
    shape.CreateLoop(libPoints.data(), static_cast<int32>(libPoints.size()));
    b2FixtureDef fd = FixtureDef(&shape, id.index, 0.0f);
    collider.fixtures.push_back(body.lib->CreateFixture(&fd));
    ApplyFilter(collider);
    return id;
}

Result<ColliderId> PhysicsWorld::Impl::AddPieces(std::uint32_t bodyIndex, const MeshDef& def) {
    BodySlot& body = bodies[bodyIndex];
    if (def.indices.size() < 3 || def.indices.size() % 3 != 0)
        return Error{"a flat mesh needs whole triangles"};
    for (std::uint32_t index : def.indices)
        if (index >= def.positions.size())
            return Error{"a triangle index is out of range"};
    ColliderId id;
    ColliderSlot& collider = NewCollider(bodyIndex, Shape::Pieces, def.layer, id);
    for (std::size_t i = 0; i + 2 < def.indices.size(); i += 3) {
        const glm::vec2 a = Planar(def.positions[def.indices[i]]);
        const glm::vec2 b = Planar(def.positions[def.indices[i + 1]]);
        const glm::vec2 c = Planar(def.positions[def.indices[i + 2]]);
        const glm::vec2 ab = b - a, ac = c - a;
        // Twice the triangle's signed area. Either winding will do, because Set builds a hull and
        // orders the points itself.
        const float cross = ab.x * ac.y - ab.y * ac.x;
        // Slivers and repeated points make no convex piece.
        if (std::fabs(cross) <= kWeldDistance * kWeldDistance || glm::distance(a, b) <= kWeldDistance ||
            glm::distance(a, c) <= kWeldDistance || glm::distance(b, c) <= kWeldDistance)
            continue;
        const b2Vec2 points[3] = {ToLib(a), ToLib(b), ToLib(c)};
        b2PolygonShape shape;
        shape.Set(points, 3);
        b2FixtureDef fd = FixtureDef(&shape, id.index, 0.0f);
        collider.fixtures.push_back(body.lib->CreateFixture(&fd));
    }
    // The table area lies under every ball: it stays out of every collision and cast.
    ApplyFilter(collider);
    // A mesh made wholly of slivers still gets a live id, with no fixtures behind it.
    return id;
}

// Sorts the mesh by its shape. A strip lists its vertices in pairs with the same plan position but
// different heights, at least three pairs; flat means every height is within kWeldDistance of the
// first. The strip test comes first, and a strip's triangle indices are ignored.
Result<ColliderId> PhysicsWorld::AddMesh(BodyId bodyId, const MeshDef& def) {
    Impl& w = *m_impl;
    if (!w.Find(bodyId))
        return Error{"no such body"};
    const auto& p = def.positions;
    if (p.size() < 3)
        return Error{"a mesh needs at least 3 vertices"};
    // The even count also keeps p[i + 1] in range in the loop below.
    bool strip = p.size() % 2 == 0 && p.size() >= 6;
    bool flat = true;
    for (std::size_t i = 0; i < p.size(); ++i) {
        flat = flat && std::fabs(p[i].y - p[0].y) <= kWeldDistance;
        if (strip && i % 2 == 0)
            strip = glm::distance(Planar(p[i]), Planar(p[i + 1])) <= kWeldDistance &&
                    std::fabs(p[i + 1].y - p[i].y) > kWeldDistance;
    }
    if (strip) {
        std::vector<glm::vec2> footprint;
        // One point per pair: eight strip vertices give a four-point outline.
        for (std::size_t i = 0; i < p.size(); i += 2)
            footprint.push_back(Planar(p[i]));
        return w.AddChain(bodyId.index, std::move(footprint), def.layer);
    }
    if (flat)
        return w.AddPieces(bodyId.index, def);
    return Error{"the mesh is neither a vertical wall strip nor flat"};
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.stepping, "colliders are removed between steps");
    ColliderSlot* collider = w.Find(id);
    if (!collider)
        return;
    BodySlot& body = w.bodies[collider->body];
    for (b2Fixture* fixture : collider->fixtures)
        body.lib->DestroyFixture(fixture);
    collider->fixtures.clear();
    collider->alive = false;
    // Must happen before RecomputeRadius walks this list, or the removed circle would still count.
    std::erase(body.colliders, id.index);
    w.DropPairs(id.index);
    w.freeColliders.push_back(id.index);
    w.RecomputeRadius(body);
}

bool PhysicsWorld::IsAlive(ColliderId collider) const {
    return m_impl->Find(collider) != nullptr;
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    ColliderSlot* collider = m_impl->Find(id);
    if (!collider || collider->enabled == enabled)
        return;
    collider->enabled = enabled;
    m_impl->ApplyFilter(*collider);
}

// Reports the collider's own switch; a disabled or off-plane body does not show here.
bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
    const ColliderSlot* collider = m_impl->Find(id);
    return collider && collider->enabled;
}

BodyId PhysicsWorld::BodyOf(ColliderId id) const {
    const ColliderSlot* collider = m_impl->Find(id);
    return collider ? m_impl->IdOf(collider->body) : BodyId{};
}

// A dead id gives 0, which is also a valid layer.
int PhysicsWorld::Layer(ColliderId id) const {
    const ColliderSlot* collider = m_impl->Find(id);
    return collider ? collider->layer : 0;
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const ColliderSlot* collider = m_impl->Find(id);
    return collider && collider->trigger;
}

std::span<const glm::vec2> PhysicsWorld::ChainVertices(ColliderId id) const {
    const ColliderSlot* collider = m_impl->Find(id);
    if (!collider)
        return {};
    // Points are relative to the body; circles and flat pieces have none. The span views the
    // slot's own storage, so it must not be kept once the collider is removed.
    return collider->vertices;
}

} // namespace engine
