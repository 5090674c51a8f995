/*
 * Keeps each body in two halves: a library body that moves in the horizontal plane, and a slot
 * with the height, vertical speed, full rotation and spin. Getters join the halves and setters
 * split them again. Callers hold ids that Find turns into a slot or null, so a call on a dead id
 * does nothing or returns a neutral value. CreateBody, DestroyBody and SetPosition assert that no
 * step is running.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/core/Assert.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

// The bodies of the physics world: creation, destruction and the state the game reads and writes.

namespace engine {

using namespace physics_world;

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.stepping, "bodies are created between steps");
    std::uint32_t index = 0;
    if (!w.freeBodies.empty()) {
        index = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        index = static_cast<std::uint32_t>(w.bodies.size());
        w.bodies.emplace_back();
    }
    BodySlot& slot = w.bodies[index];
    // Read before the slot is reset and put back afterwards; otherwise a reused slot would start
    // counting again and an old id for the same index could match the new body.
    const std::uint32_t generation = NextGeneration(slot.generation);
    slot = BodySlot{};
    slot.generation = generation;
    slot.alive = true;
    slot.type = def.type;
    slot.height = def.position.y;
    slot.rotation = glm::normalize(def.rotation);
    slot.userTag = def.userTag;
    slot.listener = def.listener;

    b2BodyDef bd;
    bd.type = def.type == BodyType::Static      ? b2_staticBody
              : def.type == BodyType::Kinematic ? b2_kinematicBody
                                                : b2_dynamicBody;
    bd.position = ToLib(Planar(def.position));
    // The library keeps one scalar spin and clamps it per step; the full spin lives here instead.
    bd.fixedRotation = true;
    bd.bullet = def.bullet;
    // Going to rest is left to Sleep(); the library never does it by its own timer.
    bd.allowSleep = false;
    bd.linearDamping = 0.0f;
    bd.angularDamping = 0.0f;
    // Height is not part of the library's plane, so its gravity must not pull the body sideways
    // across the table.
    bd.gravityScale = 0.0f;
    bd.userData.pointer = index;
    slot.lib = w.world.CreateBody(&bd);
    return w.IdOf(index);
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.stepping, "bodies are destroyed between steps");
    BodySlot* body = w.Find(id);
    if (!body)
        return;
    // Pairs are keyed by bare collider indices, so they go before the index is offered for reuse;
    // otherwise a new collider could inherit an old contact.
    for (std::uint32_t c : body->colliders) {
        w.DropPairs(c);
        ColliderSlot& collider = w.colliders[c];
        collider.alive = false;
        collider.fixtures.clear();
        w.freeColliders.push_back(c);
    }
    // This destroys the fixtures too, which is why the loop above merely forgets their pointers.
    w.world.DestroyBody(body->lib);
    body->lib = nullptr;
    body->alive = false;
    body->colliders.clear();
    w.freeBodies.push_back(id.index);
}

bool PhysicsWorld::IsAlive(BodyId body) const {
    return m_impl->Find(body) != nullptr;
}

BodyType PhysicsWorld::Type(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    return body ? body->type : BodyType::Static;
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    BodySlot* body = m_impl->Find(id);
    const BodyType wanted = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    if (!body || body->type == BodyType::Static || body->type == wanted)
        return;
    body->type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    // A kinematic body follows transform writes only: the library would keep moving it by its velocity.
    body->lib->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    // Cleared in both directions, so a body turned back to dynamic starts at rest.
    body->lib->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->verticalSpeed = 0.0f;
    body->angularVelocity = glm::vec3(0.0f);
}

void PhysicsWorld::SetBullet(BodyId id, bool bullet) {
    if (BodySlot* body = m_impl->Find(id))
        body->lib->SetBullet(bullet);
}

bool PhysicsWorld::IsBullet(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    return body && body->lib->IsBullet();
}

glm::vec3 PhysicsWorld::Position(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    return body ? Spatial(Impl::PlanarPosition(*body), body->height) : glm::vec3(0.0f);
}

void PhysicsWorld::SetPosition(BodyId id, glm::vec3 position) {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.stepping, "bodies are moved between steps");
    BodySlot* body = w.Find(id);
    if (!body)
        return;
    // The library angle stays 0 because the real rotation lives in the slot; the velocity is left
    // as it was.
    body->lib->SetTransform(ToLib(Planar(position)), 0.0f);
    body->height = position.y;
    // Must follow the height change, since it compares the new height with the plane.
    w.UpdatePlane(*body);
}

glm::quat PhysicsWorld::Rotation(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    return body ? body->rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void PhysicsWorld::SetRotation(BodyId id, glm::quat rotation) {
    if (BodySlot* body = m_impl->Find(id))
        body->rotation = glm::normalize(rotation);
}

glm::vec3 PhysicsWorld::Velocity(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    if (!body || body->type != BodyType::Dynamic)
        return glm::vec3(0.0f);
    return Spatial(FromLib(body->lib->GetLinearVelocity()), body->verticalSpeed);
}

void PhysicsWorld::SetVelocity(BodyId id, glm::vec3 velocity) {
    BodySlot* body = m_impl->Find(id);
    if (!body || body->type != BodyType::Dynamic)
        return;
    body->lib->SetLinearVelocity(ToLib(Planar(velocity)));
    body->verticalSpeed = velocity.y;
    // The library wakes a body only for a non-zero planar velocity, so (0, 3, 0) would otherwise
    // leave it asleep with a vertical speed set.
    if (velocity.y != 0.0f)
        body->lib->SetAwake(true);
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    return body ? body->angularVelocity : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 angularVelocity) {
    BodySlot* body = m_impl->Find(id);
    if (!body || body->type != BodyType::Dynamic)
        return;
    body->angularVelocity = angularVelocity;
    // The library never sees this spin and cannot wake the body for it; a zero spin leaves a
    // sleeping body asleep.
    if (angularVelocity != glm::vec3(0.0f))
        body->lib->SetAwake(true);
}

void PhysicsWorld::Sleep(BodyId id) {
    BodySlot* body = m_impl->Find(id);
    if (!body || body->type == BodyType::Static)
        return;
    body->lib->SetAwake(false); // also zeroes the library's velocity
    body->verticalSpeed = 0.0f;
    body->angularVelocity = glm::vec3(0.0f);
}

void PhysicsWorld::WakeUp(BodyId id) {
    if (BodySlot* body = m_impl->Find(id))
        body->lib->SetAwake(true);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    return body && body->type != BodyType::Static && !body->lib->IsAwake();
}

std::uint64_t PhysicsWorld::UserTag(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    return body ? body->userTag : 0;
}

void PhysicsWorld::SetUserTag(BodyId id, std::uint64_t tag) {
    if (BodySlot* body = m_impl->Find(id))
        body->userTag = tag;
}

void PhysicsWorld::SetListener(BodyId id, PhysicsListener* listener) {
    if (BodySlot* body = m_impl->Find(id))
        body->listener = listener;
}

void PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled) {
    BodySlot* body = m_impl->Find(id);
    // True when nothing would change: enabled = true with disabled = false compares false with
    // false.
    if (!body || body->disabled == !enabled)
        return;
    body->disabled = !enabled;
    for (std::uint32_t c : body->colliders)
        m_impl->ApplyFilter(m_impl->colliders[c]);
}

bool PhysicsWorld::IsBodyEnabled(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    return body && !body->disabled;
}

std::size_t PhysicsWorld::BodyCount() const {
    // Freed slots stay in the list: 10 slots with 3 free are 7 bodies.
    return m_impl->bodies.size() - m_impl->freeBodies.size();
}

// The slack is one diameter of the largest circle: with radius 0.03 and the plane at 0.8, heights
// from 0.74 to 0.86 count as on it. Filters are rebuilt only when the answer flips.
void PhysicsWorld::Impl::UpdatePlane(BodySlot& body) {
    // A body with no circle (a table) never leaves the plane.
    const bool off = body.largestRadius > 0.0f &&
                     std::fabs(body.height - settings.planeHeight) > 2.0f * body.largestRadius;
    if (off == body.offPlane)
        return;
    body.offPlane = off;
    for (std::uint32_t c : body.colliders)
        ApplyFilter(colliders[c]);
}

} // namespace engine
