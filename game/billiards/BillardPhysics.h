#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/billiards/BillardRigidBody.h"
#include "game/billiards/BillardStatus.h"

#include <glm/vec3.hpp>

namespace engine {
class PhysicsWorld;
}

namespace game {

class BillardWorld;
class GameRandom;

/// The physics component of a ball: owns its body and collider, advances its motion status every fixed
/// step and hands it to the body, replaces the library's contact response with the game's impulses,
/// takes the cue strike and freezes a potted ball.
class BillardPhysics : public engine::Component, public engine::PhysicsListener {
public:
    BillardPhysics() = default;
    ~BillardPhysics() override;

    /// Creates the body (a bullet circle of radius R on the ball layer) at the object's position.
    void Initialize(BillardWorld& world);
    [[nodiscard]] bool IsInitialized() const { return m_world != nullptr; }

    /// Places the ball at rest; with ranRoatation and a random source, tilted -45..45 degrees about x and z.
    void InitPosition(glm::vec3 position, bool ranRoatation, GameRandom* random = nullptr);
    void ChangeKinematic(bool kinematic);
    void ChangeColliderEnable(bool enable);
    /// The body sleeps; the status becomes a stationary snapshot.
    void Sleep();
    /// Strikes the ball; the first fixed step after it hands nothing to the body.
    void CueStrike(glm::vec3 velocity, glm::vec3 angularVelocity);
    /// Freezes a potted ball: pocketed status, kinematic body.
    void OutPocket();
    /// Steers the cue ball: the velocity along normal keeps (1 - k), the part across it grows by k / 2.
    void WhiteFixVel(glm::vec3 normal, float reduceRate);
    void WhiteReduceVel(float reduceRate);
    /// Takes the velocity after a ball-ball contact and starts a collision phase.
    void CollisionBillard(glm::vec3 velocity);
    /// Re-snapshots the status from the body as sliding (a contact handler kept for callers that want the
    /// library's own response instead of the game's impulses).
    void collisionBillard(const engine::ContactReport& report);
    /// Moves object and body together (kinematic moves: pocket animation, hand-held ball).
    void MoveTo(glm::vec3 position, glm::vec3 eulerDegrees);

    [[nodiscard]] glm::vec3 position() const;
    [[nodiscard]] glm::vec3 eulerAngles() const;
    [[nodiscard]] BillardState state() const { return billardStatus.state(); }
    [[nodiscard]] glm::vec3 velocity() const { return billardStatus.velocity(); }
    [[nodiscard]] glm::vec3 angularVelocity() const { return billardStatus.angularVelocity(); }
    [[nodiscard]] engine::BodyId Body() const { return rigid; }
    [[nodiscard]] engine::ColliderId Collider() const { return m_collider; }
    [[nodiscard]] BillardRigidBody& RigidBody() { return m_body; }

    /// The ball component whose body this is, from a body's tag; null for other bodies.
    [[nodiscard]] static BillardPhysics* FromBody(engine::PhysicsWorld& world, engine::BodyId body);

    engine::BodyId rigid;
    BillardStatus billardStatus;
    bool powerTrigger = false;
    bool isKinematic = false;

protected:
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnContact(const engine::ContactReport& report) override;

private:
    class BodyAdapter : public BillardRigidBody {
    public:
        explicit BodyAdapter(BillardPhysics& owner) : m_owner(owner) {}
        [[nodiscard]] std::string Name() const override;
        [[nodiscard]] glm::vec3 Position() const override;
        [[nodiscard]] glm::vec3 EulerDegrees() const override;
        [[nodiscard]] glm::vec3 Velocity() const override;
        [[nodiscard]] glm::vec3 AngularVelocity() const override;
        void SetVelocity(glm::vec3 velocity) override;
        void SetAngularVelocity(glm::vec3 angularVelocity) override;
        void Sleep() override;

    private:
        BillardPhysics& m_owner;
    };

    [[nodiscard]] bool ShouldHandle(const engine::ContactReport& report, BillardPhysics* otherBall) const;
    void SyncTransform();

    BillardWorld* m_world = nullptr;
    engine::ColliderId m_collider;
    int m_afterStep = 0;
    BodyAdapter m_body{*this};
};

} // namespace game
