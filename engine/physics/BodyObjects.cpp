/*
 * Ties physics bodies to engine objects through a 64-bit tag and passes trigger reports on to
 * components. OwnerTag packs an object's id, BodyOwner unpacks and resolves it, and
 * SendTriggerReport looks up both bodies this way before calling the receivers.
 */
#include "engine/physics/BodyObjects.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <vector>

namespace engine {

std::uint64_t OwnerTag(const Object& owner) {
    const ObjectId id = owner.Id();
    // Index 5 with generation 2 gives 0x0000000500000002; BodyOwner must split it the same way.
    return (std::uint64_t{id.index} << 32) | id.generation;
}

Object* BodyOwner(const PhysicsWorld& world, BodyId body) {
    if (!world.IsAlive(body))
        return nullptr;
    const std::uint64_t tag = world.UserTag(body);
    const ObjectId id{static_cast<std::uint32_t>(tag >> 32), static_cast<std::uint32_t>(tag & 0xFFFFFFFFu)};
    return Object::Resolve(id);
}

GameObject* BodyGameObject(const PhysicsWorld& world, BodyId body) {
    Object* owner = BodyOwner(world, body);
    if (auto* object = dynamic_cast<GameObject*>(owner))
        return object;
    if (auto* component = dynamic_cast<Component*>(owner))
        return &component->GetGameObject();
    return nullptr;
}

void SendTriggerReport(const PhysicsWorld& world, const TriggerReport& report) {
    GameObject* self = BodyGameObject(world, report.body);
    GameObject* other = BodyGameObject(world, report.otherBody);
    if (self == nullptr || other == nullptr)
        return;
    // Handles, not pointers: a receiver may destroy its neighbours or the other object while it hears.
    const Ref<GameObject> otherRef(other);
    // Collected before any callback, so receivers added meanwhile do not hear this report.
    std::vector<Ref<Component>> receivers;
    for (Component* component : self->GetComponents<Component>())
        if (dynamic_cast<TriggerReceiver*>(component) != nullptr)
            receivers.emplace_back(component);
    for (const Ref<Component>& ref : receivers) {
        Component* component = ref.Get();
        GameObject* target = otherRef.Get();
        if (component == nullptr || target == nullptr)
            return;
        // Checked just before each call, since an earlier receiver may have switched this one off.
        if (!component->IsActiveAndEnabled() || component->IsBeingDestroyed())
            continue;
        // TriggerReceiver is not a Component base, so reaching it takes a cross-cast at run time.
        auto* receiver = dynamic_cast<TriggerReceiver*>(component);
        if (report.event == TriggerEvent::Enter)
            receiver->OnTriggerEnter(*target);
        else
            receiver->OnTriggerStay(*target);
    }
}

} // namespace engine
