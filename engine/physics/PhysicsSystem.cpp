/*
 * Connects the engine's fixed step to a physics world and the world's ids back to components. Each
 * step pushes transforms into bodies, simulates, pulls the results back and then delivers the
 * reports, which return through OnContact and OnTrigger. Those find the receiving object by its
 * body's user tag and the colliders by the owner table that Track fills. Live systems form a
 * linked chain from the newest to the oldest, searched by serial.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionReceiver.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

namespace {

// Head of the chain of live systems; m_previous links to the next older one.
PhysicsSystem* g_current = nullptr;
// Starts at 1 so that a collider's initial serial of 0 finds no system.
std::uint32_t g_nextSerial = 1;

// Null when the tagged object is gone or is not a GameObject.
GameObject* ObjectOfTag(std::uint64_t tag) {
    return dynamic_cast<GameObject*>(Object::Resolve(ObjectIdOf(tag)));
}

// The receivers of an object, collected first: a callback may add components.
std::vector<Ref<Component>> Receivers(const GameObject& object) {
    std::vector<Ref<Component>> out;
    for (const auto& component : object.Components())
        if (dynamic_cast<CollisionReceiver*>(component.get()))
            out.emplace_back(component.get());
    return out;
}

// Each receiver is checked again right before its call, because an earlier callback may have
// destroyed or disabled it.
template <typename Fn> void ForEachReceiver(const GameObject& object, Fn&& fn) {
    for (const Ref<Component>& ref : Receivers(object))
        if (Component* component = ref.Get(); component && component->IsActiveAndEnabled())
            fn(*dynamic_cast<CollisionReceiver*>(component));
}

} // namespace

std::uint64_t TagOf(ObjectId id) {
    // Index in the high half, generation in the low: index 3, generation 7 gives
    // 0x0000000300000007.
    return (std::uint64_t{id.index} << 32) | id.generation;
}

ObjectId ObjectIdOf(std::uint64_t tag) {
    return ObjectId{static_cast<std::uint32_t>(tag >> 32), static_cast<std::uint32_t>(tag & 0xFFFFFFFFu)};
}

// m_previous takes the old head before the body replaces it.
PhysicsSystem::PhysicsSystem(Engine& engine, PhysicsWorldDef def)
    : m_world(def), m_engine(engine), m_previous(g_current), m_serial(g_nextSerial++) {
    g_current = this;
    // The hook captures this, so it must not outlive the system.
    m_hook = engine.AddHook(Phase::FixedStep, [this] { Step(m_engine.Time().fixedDeltaTime); });
}

PhysicsSystem::~PhysicsSystem() {
    // The engine is used only if it is still the current one; the comparison itself reads nothing
    // from it.
    if (Engine::TryCurrent() == &m_engine)
        m_engine.RemoveHook(m_hook);
    // Unlink from the chain of live systems.
    if (g_current == this) {
        g_current = m_previous;
        return;
    }
    // Systems may be destroyed in any order. With C linked to B and B to A, destroying B links C
    // to A.
    for (PhysicsSystem* s = g_current; s; s = s->m_previous)
        if (s->m_previous == this) {
            s->m_previous = m_previous;
            return;
        }
}

PhysicsSystem* PhysicsSystem::TryCurrent() {
    return g_current;
}

PhysicsSystem* PhysicsSystem::Find(std::uint32_t serial) {
    for (PhysicsSystem* s = g_current; s; s = s->m_previous)
        if (s->m_serial == serial)
            return s;
    return nullptr;
}

void PhysicsSystem::Step(float dt) {
    SyncTransforms();
    // A dt that is zero, negative or not finite moves nothing and leaves no reports to deliver.
    m_world.Simulate(dt);
    // Transforms follow the bodies before any callback reads them.
    std::erase_if(m_bodies, [](const Ref<Component>& ref) { return !ref.IsAlive(); });
    for (const Ref<Component>& ref : m_bodies)
        static_cast<Rigidbody*>(ref.Get())->PullTransform();
    m_world.DeliverReports();
}

void PhysicsSystem::SyncTransforms() {
    // Dead references go first, because the loops below use Get() without a null check.
    std::erase_if(m_bodies, [](const Ref<Component>& ref) { return !ref.IsAlive(); });
    std::erase_if(m_colliders, [](const Ref<Component>& ref) { return !ref.IsAlive(); });
    for (const Ref<Component>& ref : m_bodies)
        static_cast<Rigidbody*>(ref.Get())->PushTransform();
    for (const Ref<Component>& ref : m_colliders)
        static_cast<Collider*>(ref.Get())->SyncStatic();
}

std::optional<PhysicsHit> PhysicsSystem::RayCast(const CastQuery& query) {
    // Without this the cast would meet bodies where they stood before the latest transform writes.
    SyncTransforms();
    return WithOwner(m_world.RayCast(query));
}

std::optional<PhysicsHit> PhysicsSystem::CircleCast(const CastQuery& query, float radius) {
    SyncTransforms();
    return WithOwner(m_world.CircleCast(query, radius));
}

std::optional<PhysicsHit> PhysicsSystem::WithOwner(std::optional<CastHit> hit) const {
    if (!hit)
        return std::nullopt;
    return PhysicsHit{*hit, ColliderOf(hit->collider)};
}

Collider* PhysicsSystem::ColliderOf(ColliderId id) const {
    // Slots are reused, so the generation must match too: an id with generation 1 finds nothing
    // once the slot is recorded with generation 2.
    if (id.IsNull() || id.index >= m_owners.size() || m_owners[id.index].generation != id.generation)
        return nullptr;
    return static_cast<Collider*>(m_owners[id.index].collider.Get());
}

// Needs the collider's new id to be set already, as it picks the owner slot.
void PhysicsSystem::Track(Collider& collider) {
    const ColliderId id = collider.Id();
    if (id.index >= m_owners.size())
        m_owners.resize(id.index + 1);
    const Ref<Component> ref(&collider);
    m_owners[id.index] = Owner{id.generation, ref};
    // A rebuilt collider comes through here again with a new id; it gets a fresh owner entry but
    // stays listed once.
    if (std::find(m_colliders.begin(), m_colliders.end(), ref) == m_colliders.end())
        m_colliders.push_back(ref);
}

void PhysicsSystem::Track(Rigidbody& body) {
    const Ref<Component> ref(&body);
    if (std::find(m_bodies.begin(), m_bodies.end(), ref) == m_bodies.end())
        m_bodies.push_back(ref);
}

void PhysicsSystem::OnContact(const ContactReport& report) {
    const GameObject* self = ObjectOfTag(m_world.UserTag(report.body));
    if (!self)
        return;
    Collision collision;
    collision.collider = ColliderOf(report.otherCollider);
    collision.thisCollider = ColliderOf(report.collider);
    collision.gameObject = ObjectOfTag(m_world.UserTag(report.otherBody));
    // The other collider's component may be gone by now, so receivers can see a null collider and
    // rigidbody.
    collision.rigidbody = collision.collider ? collision.collider->AttachedRigidbody() : nullptr;
    // A view into the report, valid only during the callback; a receiver that needs the points
    // later must copy them.
    collision.contacts = report.Points();
    ForEachReceiver(*self, [&](CollisionReceiver& receiver) {
        switch (report.event) {
        case ContactEvent::Begin:
            receiver.OnCollisionEnter(collision);
            break;
        case ContactEvent::Persist:
            receiver.OnCollisionStay(collision);
            break;
        case ContactEvent::End:
            receiver.OnCollisionExit(collision);
            break;
        }
    });
}

void PhysicsSystem::OnTrigger(const TriggerReport& report) {
    const GameObject* self = ObjectOfTag(m_world.UserTag(report.body));
    Collider* other = ColliderOf(report.otherCollider);
    // Trigger callbacks take the other collider by reference, so unlike a contact the report is
    // dropped when that component is gone.
    if (!self || !other)
        return;
    ForEachReceiver(*self, [&](CollisionReceiver& receiver) {
        if (report.event == TriggerEvent::Enter)
            receiver.OnTriggerEnter(*other);
        else
            receiver.OnTriggerStay(*other);
    });
}

} // namespace engine
