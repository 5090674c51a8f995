#pragma once

#include "engine/core/Component.h"
#include "game/billiards/BillardNormalType.h"
#include "game/billiards/BillardState.h"

#include <cstdint>

namespace game {

class BillardPhysics;

/// One ball: its number (0 is the cue ball) and its role; the ball set grows it further.
class Billard : public engine::Component {
public:
    std::int32_t number = 0;
    BillardNormalType normalType = BillardNormalType::Goal;

    /// Stores number and role.
    void Init(std::int32_t ballNumber, BillardNormalType type) {
        number = ballNumber;
        normalType = type;
    }
    [[nodiscard]] std::int32_t Number() const { return number; }
    [[nodiscard]] BillardNormalType NormalType() const { return normalType; }
    /// The ball's physics component on the same object, or null.
    [[nodiscard]] BillardPhysics* physics() const;
    /// The motion state kept by the physics component (stationary without one).
    [[nodiscard]] BillardState PhysicsState() const;
};

} // namespace game
