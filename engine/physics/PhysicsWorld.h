#pragma once

#include "engine/core/Result.h"
#include "engine/physics/PhysicsTypes.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <span>

namespace engine {

/// Settings of a physics world.
struct PhysicsWorldDef {
    /// Height of the play plane; a body whose centre is more than its diameter away from it takes part
    /// in no contacts, triggers or casts.
    float planeHeight = 0.0f;
};

/// The planar rigid-body world: bodies move in the x-z plane (y up) with the velocities the game sets,
/// collide as circles against circles and cushion chains, and report contacts and trigger overlaps to
/// their listeners after each step, in a fixed order. No gravity, damping, friction or restitution;
/// bodies sleep only when told to. Deterministic: the same calls give bit-identical results.
class PhysicsWorld {
public:
    explicit PhysicsWorld(PhysicsWorldDef def = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Bodies.

    /// Creates a body; it has no colliders yet.
    [[nodiscard]] BodyId CreateBody(const BodyDef& def);
    /// Destroys a body and its colliders; its pairs end without reports. A stale id does nothing.
    void DestroyBody(BodyId body);
    /// True while the id names a live body.
    [[nodiscard]] bool IsAlive(BodyId body) const;

    [[nodiscard]] BodyType Type(BodyId body) const;
    /// Switches between kinematic and dynamic; both velocities become zero. Static bodies stay static.
    void SetKinematic(BodyId body, bool kinematic);
    /// Continuous collision against moving bodies too.
    void SetBullet(BodyId body, bool bullet);
    [[nodiscard]] bool IsBullet(BodyId body) const;

    [[nodiscard]] glm::vec3 Position(BodyId body) const;
    /// Moves the body at once (teleport); the velocity stays.
    void SetPosition(BodyId body, glm::vec3 position);
    [[nodiscard]] glm::quat Rotation(BodyId body) const;
    void SetRotation(BodyId body, glm::quat rotation);

    /// Velocity in units per second; zero while kinematic or asleep.
    [[nodiscard]] glm::vec3 Velocity(BodyId body) const;
    /// Sets the velocity of a dynamic body (ignored while kinematic); a non-zero value wakes it.
    void SetVelocity(BodyId body, glm::vec3 velocity);
    /// Angular velocity in radians per second about world axes; unlimited.
    [[nodiscard]] glm::vec3 AngularVelocity(BodyId body) const;
    /// Sets the spin that turns the body's orientation (ignored while kinematic); a non-zero value wakes it.
    void SetAngularVelocity(BodyId body, glm::vec3 angularVelocity);

    /// Puts the body to sleep: both velocities zero until something wakes it.
    void Sleep(BodyId body);
    void WakeUp(BodyId body);
    [[nodiscard]] bool IsSleeping(BodyId body) const;

    [[nodiscard]] std::uint64_t UserTag(BodyId body) const;
    void SetUserTag(BodyId body, std::uint64_t tag);
    void SetListener(BodyId body, PhysicsListener* listener);
    /// Takes a body out of the world while disabled: its colliders make no contact, trigger or cast hit
    /// (pairs in progress end with their reports). Enabling puts it back; each collider keeps its own
    /// enabled switch.
    void SetBodyEnabled(BodyId body, bool enabled);
    [[nodiscard]] bool IsBodyEnabled(BodyId body) const;

    // Colliders.

    /// Adds a circle (a ball, or a trigger sphere seen from above).
    [[nodiscard]] ColliderId AddCircle(BodyId body, const CircleDef& def);
    /// Adds a closed cushion chain along the outline (x-z of each point), wound so that circles inside
    /// it collide. Static or kinematic bodies only.
    [[nodiscard]] Result<ColliderId> AddOutline(BodyId body, std::span<const glm::vec3> outline, int layer);
    /// Adds a mesh: a vertical wall strip (bottom/top vertex pairs along an outline) becomes a cushion
    /// chain along its footprint; a flat mesh becomes convex pieces that collide with nothing.
    [[nodiscard]] Result<ColliderId> AddMesh(BodyId body, const MeshDef& def);
    /// Removes a collider; a stale id does nothing.
    void RemoveCollider(ColliderId collider);
    [[nodiscard]] bool IsAlive(ColliderId collider) const;
    /// Switches a collider off (no contacts, triggers or casts) without stopping its body.
    void SetColliderEnabled(ColliderId collider, bool enabled);
    [[nodiscard]] bool IsColliderEnabled(ColliderId collider) const;
    [[nodiscard]] BodyId BodyOf(ColliderId collider) const;
    [[nodiscard]] int Layer(ColliderId collider) const;
    [[nodiscard]] bool IsTrigger(ColliderId collider) const;
    /// The outline of a cushion chain as wound (circles on the side its edges face collide).
    [[nodiscard]] std::span<const glm::vec2> ChainVertices(ColliderId collider) const;

    // Simulation and queries.

    /// Advances by dt seconds, then delivers the reports of this step. Fast bodies are sub-stepped.
    void Step(float dt);
    /// The first half of Step: advances and keeps the reports (earlier undelivered ones are dropped).
    void Simulate(float dt);
    /// The second half of Step: delivers the reports of the last Simulate, in their fixed order.
    void DeliverReports();
    /// The first collider the ray meets (exact, no skin); none when nothing is met.
    [[nodiscard]] std::optional<CastHit> RayCast(const CastQuery& query) const;
    /// The first collider a circle of that radius meets when swept along the ray (exact, no skin).
    /// A collider it already touches counts at distance 0 when the sweep heads into it.
    [[nodiscard]] std::optional<CastHit> CircleCast(const CastQuery& query, float radius) const;

    /// Bodies currently alive.
    [[nodiscard]] std::size_t BodyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
