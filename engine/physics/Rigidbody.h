#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

/// A moving body for its object: dynamic (moved by the velocity the game sets) or kinematic (moved by
/// transform writes). It carries the object's colliders and keeps the transform in step with the body.
class Rigidbody : public Component {
public:
    /// The body in the physics world; null while the component is not active.
    [[nodiscard]] BodyId Body() const { return m_body; }

    [[nodiscard]] bool IsKinematic() const { return m_kinematic; }
    /// Kinematic bodies move only where their transform is put; both velocities become zero.
    void SetKinematic(bool kinematic);
    /// Continuous collision against moving bodies too (on by default).
    [[nodiscard]] bool IsContinuous() const { return m_continuous; }
    void SetContinuous(bool continuous);

    [[nodiscard]] glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    /// Radians per second about world axes; unlimited.
    [[nodiscard]] glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 angularVelocity);
    void Sleep();
    void WakeUp();
    [[nodiscard]] bool IsSleeping() const;

    /// The body's position; setting it moves body and transform at once.
    [[nodiscard]] glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    [[nodiscard]] glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;

    /// Before a step: a transform written since the last step moves the body there.
    void PushTransform();
    /// After a step: the transform follows the body.
    void PullTransform();
    void Remember();

    BodyId m_body;
    std::uint32_t m_system = 0; // serial of the system the ids belong to
    bool m_kinematic = false;
    bool m_continuous = true;
    glm::vec3 m_syncedPosition{0.0f};
    glm::quat m_syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace engine
