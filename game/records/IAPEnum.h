#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// The store's products. The name of a value is also the product id the store sells it under.
enum class IAPEnum : std::int32_t {
    IAP_TINY_COIN_PACK = 0,
    IAP_SMALL_COIN_PACK = 1,
    IAP_MEDIUM_COIN_PACK = 2,
    IAP_LARGE_COIN_PACK = 3,
    IAP_MEGA_COIN_PACK = 4,
    IAP_GIANT_COIN_PACK = 5,
    IAP_START_BUNDLE = 6,
    IAP_POOL_BUNDLE = 7,
    IAP_SUPER_BUNDLE = 8,
    IAP_GRAND_BUNDLE = 9,
    IAP_MASTER_BUNDLE = 10,
    IAP_RemoveAds = 11,
    IAP_Cobra_Cue = 12,
    IAP_Eagle_Cue = 13,
    IAP_Ancient_Cue = 14,
    IAP_Pharaoh_Cue = 15,
};

inline constexpr int kIAPEnumCount = 16;

/// The product id of a value ("IAP_Cobra_Cue"); empty for a value outside the list.
[[nodiscard]] std::string_view IAPProductId(IAPEnum item);
/// The value whose product id is exactly that text (case included), or none.
[[nodiscard]] std::optional<IAPEnum> IAPFromProductId(std::string_view productId);

} // namespace game
