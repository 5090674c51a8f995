#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <span>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// A contact as a component of one of the two objects receives it.
struct Collision {
    Collider* collider = nullptr;     ///< the other object's collider
    Rigidbody* rigidbody = nullptr;   ///< the other object's body, null for a static collider
    GameObject* gameObject = nullptr; ///< the other object
    Collider* thisCollider = nullptr; ///< the receiving object's collider
    /// Points with normals from the other object toward the receiver; empty when the contact ends.
    std::span<const ContactPoint> contacts;
};

/// Implemented by components that want the physics callbacks of their object, delivered after each
/// fixed step in a fixed order while the component is active.
class CollisionReceiver {
public:
    virtual ~CollisionReceiver() = default;
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    /// The other collider entered one of this object's triggers, or this object entered its trigger.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    /// Every step while the overlap lasts, after the step of the entry.
    virtual void OnTriggerStay(Collider& other) { (void)other; }
};

} // namespace engine
