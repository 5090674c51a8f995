#pragma once

#include "engine/core/InstallSlot.h"

#include <cstdint>
#include <string_view>

namespace game {

/// The notification and analytics hub as the player model reaches it. The hub fills it; every default
/// does nothing.
class IPlayerModelEvents {
public:
    virtual ~IPlayerModelEvents() = default;
    /// Coins changed (spent).
    virtual void OnCoinChange() {}
    /// A prop count changed, with the prop id.
    virtual void OnPropNumberChange(std::int32_t /*propId*/) {}
    /// Coins obtained: (coins, product type, origin).
    virtual void LogObtainCoin(std::int32_t /*coins*/, std::string_view /*productType*/,
                               std::string_view /*origin*/) {}
    /// Props obtained: (prop id, origin, number).
    virtual void LogPropObtain(std::int32_t /*propId*/, std::string_view /*origin*/,
                               std::int32_t /*number*/) {}
    /// The user properties of the coin balance, the star total and the crown total.
    virtual void LogUserCoin(std::int32_t /*coins*/) {}
    virtual void LogUserStar(std::int32_t /*stars*/) {}
    virtual void LogUserCrown(std::int32_t /*crowns*/) {}
};

/// The later subsystems that the player model's grants and loads reach: lives, the double-star countdown
/// and the props. The defaults keep the grants whole until those subsystems take over: the reward periods
/// are extended in the model's stored ends and props are added to the model's counts.
class IPlayerModelLinks {
public:
    virtual ~IPlayerModelLinks() = default;
    /// Extends the unlimited-lives period by the seconds, from the later of now and its current end.
    virtual void AddRewardLifeTime(std::int32_t seconds);
    /// Extends the double-star period by the seconds, from the later of now and its current end.
    virtual void AddDoubleStarRewardTime(std::int32_t seconds);
    /// Adds props of the id and reports them as obtained from the origin.
    virtual void AddPropNumber(std::int32_t propId, std::int32_t number, std::string_view origin);
    /// Makes every prop read its count again and clears its in-use mark.
    virtual void ResetPropStatus() {}
    /// Applies the life refill to the loaded lives.
    virtual void InitLife() {}
};

/// Cue ownership the model cannot see in its own values: a cue bought in the store has no pieces. The
/// cue-skin catalogue installs it; the fallback answers no.
class ICueSkinOwnership {
public:
    virtual ~ICueSkinOwnership() = default;
    /// True when the cue is a store cue whose product the player has bought.
    virtual bool IsCueSkinBought(std::int32_t /*cueSkinId*/) { return false; }
};

using CueSkinOwnership = engine::InstallSlot<ICueSkinOwnership>;

} // namespace game
