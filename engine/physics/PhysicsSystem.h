#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"

#include <optional>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

/// A cast hit with the component it met.
struct PhysicsHit {
    CastHit hit;
    Collider* collider = nullptr;
};

/// The physics world of a running engine: stepped after every FixedUpdate of each fixed step, with the
/// transforms of its bodies synchronised around the step and the reports delivered to the objects'
/// CollisionReceiver components. The latest one created is current until it is destroyed.
class PhysicsSystem final : private PhysicsListener {
public:
    explicit PhysicsSystem(Engine& engine, PhysicsWorldDef def = {});
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The current system, or null.
    [[nodiscard]] static PhysicsSystem* TryCurrent();
    /// The live system with that serial, or null once it is gone.
    [[nodiscard]] static PhysicsSystem* Find(std::uint32_t serial);
    /// Tells systems apart, so that components never reach into a world they were not built in.
    [[nodiscard]] std::uint32_t Serial() const { return m_serial; }

    [[nodiscard]] PhysicsWorld& World() { return m_world; }
    /// One step: transforms into bodies, simulate, bodies into transforms, then the callbacks.
    void Step(float dt);
    /// Moves bodies whose transforms were written since the last step (done before steps and casts).
    void SyncTransforms();
    [[nodiscard]] std::optional<PhysicsHit> RayCast(const CastQuery& query);
    [[nodiscard]] std::optional<PhysicsHit> CircleCast(const CastQuery& query, float radius);

    /// The component that owns a collider id, or null.
    [[nodiscard]] Collider* ColliderOf(ColliderId id) const;

private:
    friend class Collider;
    friend class Rigidbody;

    [[nodiscard]] PhysicsListener* Listener() { return this; }
    void Track(Collider& collider);
    void Track(Rigidbody& body);
    void OnContact(const ContactReport& report) override;
    void OnTrigger(const TriggerReport& report) override;
    [[nodiscard]] std::optional<PhysicsHit> WithOwner(std::optional<CastHit> hit) const;

    // Held as components: the collider and body types are only declared here.
    struct Owner {
        std::uint32_t generation = 0;
        Ref<Component> collider;
    };

    PhysicsWorld m_world;
    Engine& m_engine;
    HookId m_hook = 0;
    PhysicsSystem* m_previous = nullptr;
    std::uint32_t m_serial = 0;
    std::vector<Owner> m_owners; // by collider index
    std::vector<Ref<Component>> m_colliders;
    std::vector<Ref<Component>> m_bodies;
};

/// Packs an object id into a body's user tag, and back.
[[nodiscard]] std::uint64_t TagOf(ObjectId id);
[[nodiscard]] ObjectId ObjectIdOf(std::uint64_t tag);

} // namespace engine
