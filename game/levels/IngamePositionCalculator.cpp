/*
 * Turns a screen size into half a canvas height and derives the y of both in-game bars from it,
 * along a straight slope held between a base value and a limit. The overloads without a size use
 * the current screen, and the prop slots take the bottom bar's y.
 */
#include "game/levels/IngamePositionCalculator.h"

#include "engine/ui/Screen.h"

#include <algorithm>

namespace game {
namespace {

/// Half the canvas height: 540 x screen height / screen width.
float HalfHeight(glm::ivec2 screen) {
    // Also keeps a zero width out of the division below.
    if (screen.x <= 0 || screen.y <= 0)
        screen = engine::ui::Screen().Size();
    return 540.0f / static_cast<float>(screen.x) * static_cast<float>(screen.y);
}

} // namespace

float IngamePositionCalculator::GetFixedTopY() {
    return GetFixedTopY(engine::ui::Screen::Current().Size());
}

float IngamePositionCalculator::GetFixedBottomY() {
    return GetFixedBottomY(engine::ui::Screen::Current().Size());
}

float IngamePositionCalculator::GetFixedTopY(glm::ivec2 screen) {
    // A 1080 x 2000 screen has a half height of 1000, so x is 95 and the bar sits at 905. Below a
    // half height of 960 it stays at 885, from 1040 on at 925.
    const float x = (HalfHeight(screen) - 810.0f) * 0.5f;
    return x < 75.0f ? 885.0f : 810.0f + std::min(x, 115.0f);
}

float IngamePositionCalculator::GetFixedBottomY(glm::ivec2 screen) {
    // The same 1080 x 2000 screen gives 96 and so -786; the ends of the range are -762 and -805.
    const float x = (HalfHeight(screen) - 690.0f - 150.0f) * 0.6f;
    return x < 72.0f ? -762.0f : -690.0f - std::min(x, 115.0f);
}

std::optional<glm::vec2> IngamePositionCalculator::GetPropSlotPosition(std::int32_t propId) {
    return GetPropSlotPosition(propId, engine::ui::Screen::Current().Size());
}

std::optional<glm::vec2> IngamePositionCalculator::GetPropSlotPosition(std::int32_t propId,
                                                                       glm::ivec2 screen) {
    for (std::size_t i = 0; i < kPropSlots.size(); ++i)
        if (static_cast<std::int32_t>(kPropSlots[i]) == propId)
            return glm::vec2(kPropSlotX[i], GetFixedBottomY(screen));
    return std::nullopt;
}

} // namespace game
