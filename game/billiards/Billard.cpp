#include "game/billiards/Billard.h"

#include "engine/core/GameObject.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/MovingBallCounter.h"

namespace game {

BillardPhysics* Billard::physics() const {
    return GetGameObject().GetComponent<BillardPhysics>();
}

BillardState Billard::PhysicsState() const {
    const BillardPhysics* p = physics();
    return p != nullptr ? p->state() : BillardState::stationary;
}

bool MovingBallCounter::IsBillardMoving(const Billard& ball) {
    const BillardState state = ball.PhysicsState();
    if (state == BillardState::stationary)
        return false;
    return state != BillardState::pocketed || ball.GetGameObject().ActiveInHierarchy();
}

} // namespace game
