/*
 * Passes body calls on to the physics world and keeps the object's transform and its body in
 * agreement. The component stores only a system serial and a body id and looks the system up on
 * every call; when none is found, setters leave the world alone and getters return zero, false or
 * the transform's value. Enabling creates the body and moves the object's colliders onto it, and
 * disabling takes both back. Remember records the transform as last synced, which is what
 * PushTransform compares against.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

PhysicsWorld* WorldOf(std::uint32_t serial) {
    PhysicsSystem* system = PhysicsSystem::Find(serial);
    return system ? &system->World() : nullptr;
}

} // namespace

void Rigidbody::SetKinematic(bool kinematic) {
    // Stored even when there is no world to tell, because OnEnable creates the body from this
    // flag.
    m_kinematic = kinematic;
    if (PhysicsWorld* world = WorldOf(m_system))
        world->SetKinematic(m_body, kinematic);
}

void Rigidbody::SetContinuous(bool continuous) {
    m_continuous = continuous;
    if (PhysicsWorld* world = WorldOf(m_system))
        world->SetBullet(m_body, continuous);
}

glm::vec3 Rigidbody::Velocity() const {
    PhysicsWorld* world = WorldOf(m_system);
    return world ? world->Velocity(m_body) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (PhysicsWorld* world = WorldOf(m_system))
        world->SetVelocity(m_body, velocity);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    PhysicsWorld* world = WorldOf(m_system);
    return world ? world->AngularVelocity(m_body) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(glm::vec3 angularVelocity) {
    if (PhysicsWorld* world = WorldOf(m_system))
        world->SetAngularVelocity(m_body, angularVelocity);
}

void Rigidbody::Sleep() {
    if (PhysicsWorld* world = WorldOf(m_system))
        world->Sleep(m_body);
}

void Rigidbody::WakeUp() {
    if (PhysicsWorld* world = WorldOf(m_system))
        world->WakeUp(m_body);
}

bool Rigidbody::IsSleeping() const {
    PhysicsWorld* world = WorldOf(m_system);
    return world && world->IsSleeping(m_body);
}

glm::vec3 Rigidbody::Position() const {
    PhysicsWorld* world = WorldOf(m_system);
    // Without a live body, as while the component is disabled, the transform answers instead.
    return world && world->IsAlive(m_body) ? world->Position(m_body) : GetTransform().Position();
}

void Rigidbody::SetPosition(glm::vec3 position) {
    GetTransform().SetPosition(position);
    if (PhysicsWorld* world = WorldOf(m_system))
        world->SetPosition(m_body, position);
    // Marks this write as synced, so the next PushTransform does not send it to the body again.
    Remember();
}

glm::quat Rigidbody::Rotation() const {
    PhysicsWorld* world = WorldOf(m_system);
    return world && world->IsAlive(m_body) ? world->Rotation(m_body) : GetTransform().Rotation();
}

void Rigidbody::SetRotation(glm::quat rotation) {
    GetTransform().SetRotation(rotation);
    if (PhysicsWorld* world = WorldOf(m_system))
        world->SetRotation(m_body, rotation);
    Remember();
}

void Rigidbody::OnEnable() {
    PhysicsSystem* system = PhysicsSystem::TryCurrent();
    // Without a system the component stays without a body: m_body remains null and no collider is
    // touched.
    if (!system) {
        Log::Error("Failed to add the body of '{}': no physics system", GetGameObject().Name());
        return;
    }
    const Transform& transform = GetTransform();
    m_system = system->Serial();
    m_body = system->World().CreateBody({.type = m_kinematic ? BodyType::Kinematic : BodyType::Dynamic,
                                         .position = transform.Position(),
                                         .rotation = transform.Rotation(),
                                         .bullet = m_continuous,
                                         .userTag = TagOf(GetGameObject().Id()),
                                         .listener = system->Listener()});
    // Runs after CreateBody because the colliders attach to the new id.
    for (Collider* collider : GetGameObject().GetComponents<Collider>()) {
        collider->Release(); // a static body of its own, from before this body existed
        collider->AttachTo(m_body);
    }
    // The body was created from this transform, so the first PushTransform finds no difference
    // unless the transform is written in between.
    Remember();
    system->Track(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld* world = WorldOf(m_system);
    for (Collider* collider : GetGameObject().GetComponents<Collider>())
        if (collider->m_body == m_body)
            collider->Detach();
    if (world)
        world->DestroyBody(m_body);
    m_body = {};
}

void Rigidbody::PushTransform() {
    PhysicsWorld* world = WorldOf(m_system);
    if (!world || !world->IsAlive(m_body))
        return;
    const Transform& transform = GetTransform();
    // Position and rotation are compared separately and exactly, so turning the transform does not
    // also rewrite the body's position.
    if (transform.Position() != m_syncedPosition)
        world->SetPosition(m_body, transform.Position());
    if (transform.Rotation() != m_syncedRotation)
        world->SetRotation(m_body, transform.Rotation());
    Remember();
}

void Rigidbody::PullTransform() {
    PhysicsWorld* world = WorldOf(m_system);
    if (!world || !world->IsAlive(m_body))
        return;
    Transform& transform = GetTransform();
    transform.SetPosition(world->Position(m_body));
    transform.SetRotation(world->Rotation(m_body));
    // Without this, the next PushTransform would take the step's own result for a move made by the
    // game and write it back to the body.
    Remember();
}

void Rigidbody::Remember() {
    // What the transform reads back, so that rounding through a parent is not taken for a move.
    m_syncedPosition = GetTransform().Position();
    m_syncedRotation = GetTransform().Rotation();
}

} // namespace engine
