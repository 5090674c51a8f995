#pragma once

#include <cstdint>
#include <string_view>

namespace game {

/// The screens and popups of the game by the number the game flow and the screens pass around; each is
/// served by the screen registered under it in the screen manager.
enum class UIType : std::int32_t {
    MainMenu = 0,
    InGame = 1,
    LevelComplete = 2,
    LevelFail = 3,
    Setting = 4,
    Revive = 5,
    GameBeforePopUp = 6,
    InGamePause = 7,
    LifeSupplement = 8,
    QuitConfirm = 9,
    PropSupplement = 10,
    StarEventStart = 11,
    StarEventDesc = 12,
    ShopPopUp = 13,
    SpecialGame = 14,
    BoxPopUp = 15,
    CueChangePopUp = 16,
    DailyRewardPopUp = 17,
    RateUsPopUp = 18,
};

/// The type's name ("MainMenu", "InGame", ...), or "UIType(unknown)" for a number outside the list.
[[nodiscard]] std::string_view UITypeName(UIType type);

} // namespace game
