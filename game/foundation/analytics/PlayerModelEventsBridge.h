#pragma once

#include "game/foundation/model/PlayerModelLinks.h"

namespace game {

/// The player model's announcements, passed to the notification hub while it lives (nothing otherwise).
class PlayerModelEventsBridge final : public IPlayerModelEvents {
public:
    void OnCoinChange() override;
    void OnPropNumberChange(std::int32_t propId) override;
    void LogObtainCoin(std::int32_t coins, std::string_view productType, std::string_view origin) override;
    void LogPropObtain(std::int32_t propId, std::string_view origin, std::int32_t number) override;
    void LogUserCoin(std::int32_t coins) override;
    void LogUserStar(std::int32_t stars) override;
    void LogUserCrown(std::int32_t crowns) override;
};

} // namespace game
