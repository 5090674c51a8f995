#include "game/billiards/FirstHitFix.h"

#include "game/billiards/GamePhysics.h"

#include <glm/geometric.hpp>

namespace game {

FirstHitFix::Step FirstHitFix::Advance(BillardStatus& status, glm::vec3 firstHitPos, float dt) {
    GamePhysics::UpdateBallStatusDiscretization(dt, status);
    const float d1 = glm::distance(status.startPos(), status.position());
    const float d2 = glm::distance(status.startPos(), firstHitPos);
    if (d1 >= d2)
        return Step::Reached;
    // A soft shot that dies short of the predicted contact.
    if (status.state() == BillardState::stationary)
        return Step::Rested;
    return Step::Running;
}

} // namespace game
