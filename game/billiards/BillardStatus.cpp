/*
 * Keeps a ball's motion phase with two records, one from the phase start and one for now, and
 * carries them to and from the rigid body. RigidToStatus restarts the phase from the body,
 * ChangeStatus advances the current record within it, and StatusToRigid hands the velocities back.
 */
#include "game/billiards/BillardStatus.h"

#include "engine/core/Log.h"
#include "game/billiards/BillardRigidBody.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace game {
namespace {

// Degrees normalised to 0..360, then radians: the form the records keep.
glm::vec3 EulerDegreesToRadians(glm::vec3 degrees) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign of its input, hence the correction below: -90 stays -90 and becomes
        // 270 (4.712 rad), while 450 becomes 90 (1.571 rad).
        float d = std::fmod(degrees[i], 360.0f);
        if (d < 0.0f)
            d += 360.0f;
        out[i] = d * (std::numbers::pi_v<float> / 180.0f);
    }
    return out;
}

} // namespace

BillardStatus::BillardStatus(std::string name_, BillardState state, glm::vec3 position, glm::vec3 angular,
                             glm::vec3 velocity, glm::vec3 angularVelocity)
    : _state(state), currentData(position, angular, velocity, angularVelocity),
      startData(position, angular, velocity, angularVelocity), name(std::move(name_)) {}

// Only the angles need converting: the body reports its orientation in degrees but its angular
// velocity already in radians per second.
BillardStatus::BillardStatus(const BillardRigidBody& body)
    : BillardStatus(body.Name(), BillardState::stationary, body.Position(),
                    EulerDegreesToRadians(body.EulerDegrees()), body.Velocity(), body.AngularVelocity()) {}

BillardStatus::BillardStatus(std::string name_, BillardState state, const BillardPhysicsData& data)
    : _state(state), currentData(data), startData(data), name(std::move(name_)) {}

void BillardStatus::InitStatus(BillardState state, glm::vec3 position, glm::vec3 angular, glm::vec3 velocity,
                               glm::vec3 angularVelocity, float t) {
    InitStatus(state, BillardPhysicsData(position, angular, velocity, angularVelocity), t);
}

void BillardStatus::InitStatus(BillardState state, const BillardPhysicsData& data, float t) {
    _state = state;
    _spend = t;
    currentData = data;
    // The start record changes only when a phase begins; ChangeStatus leaves it alone so that
    // startPos and startVel keep describing the phase's origin.
    startData = data;
}

void BillardStatus::ChangeStatus(const BillardPhysicsData& data, float t) {
    currentData = data;
    _spend = t;
}

void BillardStatus::ChangeStatus(glm::vec3 position, glm::vec3 angular, glm::vec3 velocity,
                                 glm::vec3 angularVelocity, float t) {
    currentData.SetData(position, angular, velocity, angularVelocity);
    _spend = t;
}

void BillardStatus::RigidToStatus(const BillardRigidBody& body, BillardState state) {
    // A pocketed ball keeps its last records until ResetPocket, ChangeState or InitStatus takes it
    // out of this state.
    if (_state == BillardState::pocketed) {
        engine::Log::Debug("try RigidToStatus But Pocketed");
        return;
    }
    InitStatus(state, body.Position(), EulerDegreesToRadians(body.EulerDegrees()), body.Velocity(),
               body.AngularVelocity(), 0.0f);
}

void BillardStatus::StatusToRigid(BillardRigidBody& body) const {
    // The recorded velocities are not handed over here, since setting a velocity would wake the
    // body again.
    if (_state == BillardState::stationary) {
        body.Sleep();
        return;
    }
    // Position and angles are not passed on; the body integrates its own movement from these two
    // velocities.
    body.SetVelocity(currentData.velocity());
    body.SetAngularVelocity(currentData.angularVelocity());
}

std::string BillardStatus::ToString() const {
    return fmt::format("{} state: {} {{ _spend: {}, currentData: {} }}", name, BillardStateName(_state),
                       _spend, currentData.ToString());
}

} // namespace game
