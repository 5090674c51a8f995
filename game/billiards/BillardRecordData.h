#pragma once

#include "game/billiards/BillardPhysicsData.h"

namespace game {

/// One record of a ball during a shot: whether its object was active, and its kinematic state
/// (position, velocity, angular velocity, Euler angles in radians).
struct BillardRecordData {
    bool isActive = false;
    BillardPhysicsData physicsData;
};

} // namespace game
