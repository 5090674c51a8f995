#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <cstdint>

namespace engine {

class GameObject;
class Object;
class PhysicsWorld;

// Bodies know their scene objects through their user tag: the owner (the component that made the body,
// or a game object) stores OwnerTag of itself there, and whoever reads a report finds the object again.

/// The user tag that names this engine object as a body's owner.
[[nodiscard]] std::uint64_t OwnerTag(const Object& owner);
/// The live object a body's user tag names; null for a dead body, an untagged one or a gone owner.
[[nodiscard]] Object* BodyOwner(const PhysicsWorld& world, BodyId body);
/// The game object of a body's owner (the owner itself, or the object its component sits on), else null.
[[nodiscard]] GameObject* BodyGameObject(const PhysicsWorld& world, BodyId body);

/// Mixed into a component that wants the trigger overlaps of its object's body: each step it hears the
/// object of every body that entered or stays in the trigger.
class TriggerReceiver {
public:
    virtual ~TriggerReceiver() = default;
    virtual void OnTriggerEnter(GameObject& other) { (void)other; }
    virtual void OnTriggerStay(GameObject& other) { (void)other; }
};

/// Hands a trigger report to every active and enabled TriggerReceiver component on the receiving body's
/// object, with the other body's object. Nothing when either body has no object. The receiving body's
/// listener calls it from its OnTrigger.
void SendTriggerReport(const PhysicsWorld& world, const TriggerReport& report);

/// A body listener for objects that need nothing but their components' trigger callbacks.
class ObjectTriggerListener final : public PhysicsListener {
public:
    explicit ObjectTriggerListener(const PhysicsWorld& world) : m_world(world) {}
    void OnTrigger(const TriggerReport& report) override { SendTriggerReport(m_world, report); }

private:
    const PhysicsWorld& m_world;
};

} // namespace engine
