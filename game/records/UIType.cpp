/*
 * Turns a screen number into its readable name through a table laid out in enum order.
 */
#include "game/records/UIType.h"

#include <array>

namespace game {

std::string_view UITypeName(UIType type) {
    // An entry's position is the enum value: StarEventDesc (12) reads entry 12, so a new type
    // needs its name at the matching position.
    static constexpr std::array<std::string_view, 19> kNames = {
        "MainMenu",       "InGame",          "LevelComplete",    "LevelFail",      "Setting",
        "Revive",         "GameBeforePopUp", "InGamePause",      "LifeSupplement", "QuitConfirm",
        "PropSupplement", "StarEventStart",  "StarEventDesc",    "ShopPopUp",      "SpecialGame",
        "BoxPopUp",       "CueChangePopUp",  "DailyRewardPopUp", "RateUsPopUp"};
    const auto index = static_cast<std::size_t>(type);
    if (static_cast<std::int32_t>(type) < 0 || index >= kNames.size())
        return "UIType(unknown)";
    return kNames[index];
}

} // namespace game
