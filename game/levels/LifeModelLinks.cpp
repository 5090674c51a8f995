/*
 * Routes the player model's calls to the lives and reward countdowns, and its prop calls to the
 * next links in the chain.
 */
#include "game/levels/LifeModelLinks.h"

#include "game/levels/LifeCalculater.h"
#include "game/levels/LifeManager.h"
#include "game/levels/RewardTimeManager.h"

namespace game {

void LifeModelLinks::AddRewardLifeTime(std::int32_t seconds) {
    // Going through the manager also moves its running countdown; without one, only the stored end
    // changes.
    if (LifeManager* manager = LifeManager::Instance())
        manager->AddRewardLifeTime(seconds);
    else
        LifeCalculater::AddLifeRewardEnd(seconds);
}

void LifeModelLinks::AddDoubleStarRewardTime(std::int32_t seconds) {
    RewardTimeManager::AddDoubleStarRewardTime(seconds);
}

void LifeModelLinks::AddPropNumber(std::int32_t propId, std::int32_t number, std::string_view origin) {
    // The qualified call reaches the base default directly; an unqualified one would recurse.
    if (m_next)
        m_next->AddPropNumber(propId, number, origin);
    else
        IPlayerModelLinks::AddPropNumber(propId, number, origin);
}

void LifeModelLinks::ResetPropStatus() {
    if (m_next)
        m_next->ResetPropStatus();
}

void LifeModelLinks::InitLife() {
    LifeCalculater::InitLife();
}

} // namespace game
