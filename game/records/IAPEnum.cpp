/*
 * Translates between product values and store product ids through one table, indexed directly in
 * one direction and searched in the other.
 */
#include "game/records/IAPEnum.h"

#include <array>

namespace game {
namespace {

// The position in this table is the enum's number, so entries must stay in enum order. Too many
// entries fail to compile, but too few would leave empty ids at the end.
constexpr std::array<std::string_view, kIAPEnumCount> kProductIds = {
    "IAP_TINY_COIN_PACK", "IAP_SMALL_COIN_PACK", "IAP_MEDIUM_COIN_PACK", "IAP_LARGE_COIN_PACK",
    "IAP_MEGA_COIN_PACK", "IAP_GIANT_COIN_PACK", "IAP_START_BUNDLE",     "IAP_POOL_BUNDLE",
    "IAP_SUPER_BUNDLE",   "IAP_GRAND_BUNDLE",    "IAP_MASTER_BUNDLE",    "IAP_RemoveAds",
    "IAP_Cobra_Cue",      "IAP_Eagle_Cue",       "IAP_Ancient_Cue",      "IAP_Pharaoh_Cue",
};

} // namespace

std::string_view IAPProductId(IAPEnum item) {
    const auto index = static_cast<std::int32_t>(item);
    // A value cast from an arbitrary number may lie outside the enum, so it is checked before it
    // becomes an index.
    if (index < 0 || index >= kIAPEnumCount)
        return {};
    return kProductIds[static_cast<std::size_t>(index)];
}

std::optional<IAPEnum> IAPFromProductId(std::string_view productId) {
    for (std::size_t i = 0; i < kProductIds.size(); ++i)
        if (kProductIds[i] == productId)
            return static_cast<IAPEnum>(i);
    return std::nullopt;
}

} // namespace game
