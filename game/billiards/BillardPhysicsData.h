#pragma once

#include <glm/vec3.hpp>

#include <string>

namespace game {

/// Kinematic record of a ball: position, velocity, angular velocity (rad/s) and Euler angles (radians).
class BillardPhysicsData {
public:
    BillardPhysicsData() = default;
    /// Note the argument order: position, Euler angles, velocity, angular velocity.
    BillardPhysicsData(glm::vec3 position, glm::vec3 angular, glm::vec3 velocity, glm::vec3 angularVelocity)
        : _position(position), _velocity(velocity), _angularVelocity(angularVelocity), _angular(angular) {}

    /// Same argument order as the four-vector constructor.
    void SetData(glm::vec3 position, glm::vec3 angular, glm::vec3 velocity, glm::vec3 angularVelocity) {
        _position = position;
        _angular = angular;
        _velocity = velocity;
        _angularVelocity = angularVelocity;
    }
    void SetData(const BillardPhysicsData& other) { *this = other; }

    [[nodiscard]] glm::vec3 position() const { return _position; }
    [[nodiscard]] glm::vec3 velocity() const { return _velocity; }
    [[nodiscard]] glm::vec3 angularVelocity() const { return _angularVelocity; }
    [[nodiscard]] glm::vec3 angular() const { return _angular; }

    /// Diagnostic text of the four vectors.
    [[nodiscard]] std::string ToString() const;

    glm::vec3 _position{0.0f};
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    glm::vec3 _angular{0.0f};
};

} // namespace game
