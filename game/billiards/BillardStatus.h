#pragma once

#include "game/billiards/BillardPhysicsData.h"
#include "game/billiards/BillardState.h"

#include <string>

namespace game {

class BillardRigidBody;

/// Motion status of a ball: the phase, the time spent in it, and the records at the phase start and now.
class BillardStatus {
public:
    BillardStatus() = default;
    BillardStatus(std::string name, BillardState state, glm::vec3 position, glm::vec3 angular,
                  glm::vec3 velocity, glm::vec3 angularVelocity);
    /// Named after the body's object, a stationary snapshot of the body.
    explicit BillardStatus(const BillardRigidBody& body);
    BillardStatus(std::string name, BillardState state, const BillardPhysicsData& data);

    /// Starts a phase: state and spend set, both records replaced by the values.
    void InitStatus(BillardState state, glm::vec3 position, glm::vec3 angular, glm::vec3 velocity,
                    glm::vec3 angularVelocity, float t);
    void InitStatus(BillardState state, const BillardPhysicsData& data, float t);
    void ChangeState(BillardState state) { _state = state; }
    /// Overwrites the current record and the spend; state and start record stay.
    void ChangeStatus(const BillardPhysicsData& data, float t);
    void ChangeStatus(glm::vec3 position, glm::vec3 angular, glm::vec3 velocity, glm::vec3 angularVelocity,
                      float t);
    /// A placed ball accepts snapshots again.
    void ResetPocket() { _state = BillardState::stationary; }

    /// Restarts the phase from the body in the given state; a pocketed status refuses.
    void RigidToStatus(const BillardRigidBody& body, BillardState state);
    /// Hands the current record to the body; a stationary status puts the body to sleep.
    void StatusToRigid(BillardRigidBody& body) const;

    [[nodiscard]] float t() const { return _spend; }
    [[nodiscard]] BillardState state() const { return _state; }
    [[nodiscard]] glm::vec3 position() const { return currentData.position(); }
    [[nodiscard]] glm::vec3 angular() const { return currentData.angular(); }
    [[nodiscard]] glm::vec3 velocity() const { return currentData.velocity(); }
    [[nodiscard]] glm::vec3 angularVelocity() const { return currentData.angularVelocity(); }
    [[nodiscard]] glm::vec3 startPos() const { return startData.position(); }
    [[nodiscard]] glm::vec3 startAngular() const { return startData.angular(); }
    [[nodiscard]] glm::vec3 startVel() const { return startData.velocity(); }
    [[nodiscard]] glm::vec3 startAngularVel() const { return startData.angularVelocity(); }

    /// Diagnostic text: name, state, spend and current record.
    [[nodiscard]] std::string ToString() const;

    float _spend = 0.0f;
    BillardState _state = BillardState::stationary;
    BillardPhysicsData currentData;
    BillardPhysicsData startData;
    std::string name;
};

} // namespace game
