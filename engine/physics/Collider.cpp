/*
 * Keeps one component's shape alive in the physics world. The first enable builds it, on the
 * Rigidbody's body or on a static body created here; while that shape lives, enabling and
 * disabling only flip its switch. Building goes through AttachTo, which Rebuild repeats after
 * removing the old shape. The ids mean something only in the system that issued them, so its
 * serial is kept beside them and looked up before the world is changed.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

void Collider::SetLayer(int layer) {
    if (layer == m_layer)
        return;
    // Out-of-range layers are clamped: 20 is stored as 15, -3 as 0.
    m_layer = std::clamp(layer, 0, kLayerCount - 1);
    Rebuild();
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == m_trigger)
        return;
    m_trigger = trigger;
    Rebuild();
}

Rigidbody* Collider::AttachedRigidbody() const {
    Rigidbody* body = GetGameObject().GetComponent<Rigidbody>();
    // The ids are compared because the object can have a Rigidbody while this shape sits on
    // another body or on none.
    return body && !m_body.IsNull() && body->Body() == m_body ? body : nullptr;
}

void Collider::OnEnable() {
    PhysicsSystem* system = PhysicsSystem::TryCurrent();
    if (!system) {
        Log::Error("Failed to add the collider of '{}': no physics system", GetGameObject().Name());
        return;
    }
    // The serial is checked first, since an id from another world could match a live slot here by
    // chance.
    if (m_system == system->Serial() && system->World().IsAlive(m_id)) {
        system->World().SetColliderEnabled(m_id, true);
        return;
    }
    if (Rigidbody* body = GetGameObject().GetComponent<Rigidbody>()) {
        // The body attaches its colliders when it is enabled itself.
        if (!body->Body().IsNull())
            AttachTo(body->Body());
        // Leaves even when nothing was attached, so that no static body is created beside the
        // Rigidbody.
        return;
    }
    const Transform& transform = GetTransform();
    m_ownBody = system->World().CreateBody({.type = BodyType::Static,
                                            .position = transform.Position(),
                                            .userTag = TagOf(GetGameObject().Id()),
                                            .listener = system->Listener()});
    m_system = system->Serial();
    AttachTo(m_ownBody);
}

void Collider::OnDisable() {
    if (PhysicsSystem* system = PhysicsSystem::Find(m_system))
        system->World().SetColliderEnabled(m_id, false);
}

void Collider::OnDestroy() {
    Release();
}

void Collider::AttachTo(BodyId body) {
    PhysicsSystem* system = PhysicsSystem::TryCurrent();
    if (!system)
        return;
    PhysicsWorld& world = system->World();
    Result<ColliderId> built = Build(world, body, world.Position(body));
    m_system = system->Serial();
    // Kept even when the build fails, so a later Rebuild can try again on the same body.
    m_body = body;
    const Transform& transform = GetTransform();
    m_builtAt = transform.Position();
    m_builtRotation = transform.Rotation();
    m_builtScale = transform.LossyScale();
    if (!built) {
        Log::Error("Failed to build the collider of '{}': {}", GetGameObject().Name(), built.ErrorMessage());
        m_id = {};
        return;
    }
    m_id = built.Value();
    // A rebuild can happen while the component is disabled, and the new shape must then stay off.
    world.SetColliderEnabled(m_id, IsEnabled() && GetGameObject().ActiveInHierarchy());
    system->Track(*this);
}

void Collider::Detach() {
    m_id = {};
    m_body = {};
}

void Collider::Release() {
    if (PhysicsSystem* system = PhysicsSystem::Find(m_system)) {
        // Removed separately because the shape may sit on a Rigidbody's body, which outlives this
        // call.
        system->World().RemoveCollider(m_id);
        system->World().DestroyBody(m_ownBody);
    }
    m_id = {};
    m_body = {};
    m_ownBody = {};
}

void Collider::Rebuild() {
    PhysicsSystem* system = PhysicsSystem::Find(m_system);
    if (!system || !system->World().IsAlive(m_body))
        return;
    system->World().RemoveCollider(m_id);
    m_id = {};
    AttachTo(m_body);
}

void Collider::SyncStatic() {
    PhysicsSystem* system = PhysicsSystem::Find(m_system);
    if (!system || m_ownBody.IsNull())
        return;
    const Transform& transform = GetTransform();
    if (transform.Position() == m_builtAt && transform.Rotation() == m_builtRotation &&
        transform.LossyScale() == m_builtScale)
        return;
    // The body moves first because AttachTo reads its position for the offsets; rotation and scale
    // reach the shape only through the rebuild.
    system->World().SetPosition(m_ownBody, transform.Position());
    Rebuild();
}

} // namespace engine
