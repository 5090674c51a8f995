/*
 * Passes the player model's announcements on to EventManager one for one. Each method fetches the
 * hub anew and does nothing when there is none, so an announcement made before the hub exists or
 * after it is gone is dropped, not queued. The bridge holds no state of its own.
 */
#include "game/foundation/analytics/PlayerModelEventsBridge.h"

#include "game/foundation/analytics/EventManager.h"

#include <string>

namespace game {

void PlayerModelEventsBridge::OnCoinChange() {
    if (EventManager* hub = EventManager::Instance())
        hub->OnCoinChange();
}

void PlayerModelEventsBridge::OnPropNumberChange(std::int32_t propId) {
    if (EventManager* hub = EventManager::Instance())
        hub->OnPropNumberChange(propId);
}

void PlayerModelEventsBridge::LogObtainCoin(std::int32_t coins, std::string_view productType,
                                            std::string_view origin) {
    // Instance() may return null, so the check and the call share one pointer. The two views are
    // copied into strings just for this call, and nothing is copied when there is no hub.
    if (EventManager* hub = EventManager::Instance())
        hub->LogObtainCoin(coins, std::string(productType), std::string(origin));
}

void PlayerModelEventsBridge::LogPropObtain(std::int32_t propId, std::string_view origin,
                                            std::int32_t number) {
    if (EventManager* hub = EventManager::Instance())
        hub->LogPropObtain(propId, std::string(origin), number);
}

void PlayerModelEventsBridge::LogUserCoin(std::int32_t coins) {
    if (EventManager* hub = EventManager::Instance())
        hub->LogUserCoin(coins);
}

void PlayerModelEventsBridge::LogUserStar(std::int32_t stars) {
    if (EventManager* hub = EventManager::Instance())
        hub->LogUserStar(stars);
}

void PlayerModelEventsBridge::LogUserCrown(std::int32_t crowns) {
    if (EventManager* hub = EventManager::Instance())
        hub->LogUserCrown(crowns);
}

} // namespace game
