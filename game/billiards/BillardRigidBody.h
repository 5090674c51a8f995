#pragma once

#include <glm/vec3.hpp>

#include <string>

namespace game {

/// What the motion status reads from and hands to a ball's rigid body. The ball's physics component
/// adapts the engine body to it; tests use a plain fake.
class BillardRigidBody {
public:
    virtual ~BillardRigidBody() = default;
    /// The body's object name.
    [[nodiscard]] virtual std::string Name() const = 0;
    [[nodiscard]] virtual glm::vec3 Position() const = 0;
    /// Orientation as Euler angles in degrees.
    [[nodiscard]] virtual glm::vec3 EulerDegrees() const = 0;
    [[nodiscard]] virtual glm::vec3 Velocity() const = 0;
    /// Radians per second.
    [[nodiscard]] virtual glm::vec3 AngularVelocity() const = 0;
    virtual void SetVelocity(glm::vec3 velocity) = 0;
    virtual void SetAngularVelocity(glm::vec3 angularVelocity) = 0;
    /// Puts the body to sleep: it stops until woken by a new velocity or a contact.
    virtual void Sleep() = 0;
};

} // namespace game
