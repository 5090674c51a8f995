#pragma once

#include "game/levels/PropDataSet.h"

#include <glm/vec2.hpp>

#include <array>
#include <optional>

namespace game {

/// Where the in-game bars sit by the screen's shape, as y on the interface canvas (1080 units wide, origin at
/// the centre, y up): the top bar (goal, shots left, pause) and the bottom bar with the three prop buttons.
/// Taller screens push both bars outwards, up to a limit; shorter ones keep them at their base places. The
/// HUD and the tutorial overlay place themselves with it.
class IngamePositionCalculator {
public:
    /// The prop buttons in their slot order on the bottom bar.
    static constexpr std::array<PropId, 3> kPropSlots = {PropId::Hold, PropId::Aim, PropId::Back};
    /// Horizontal centres of the slots, and the side of a prop button, in canvas units.
    static constexpr std::array<float, 3> kPropSlotX = {-300.0f, -100.0f, 100.0f};
    static constexpr float kPropButtonSize = 160.0f;

    /// The bars' y for the running screen.
    [[nodiscard]] static float GetFixedTopY();
    [[nodiscard]] static float GetFixedBottomY();
    /// The bars' y for a screen of that size in pixels (a zero or negative size counts as the headless
    /// screen).
    [[nodiscard]] static float GetFixedTopY(glm::ivec2 screen);
    [[nodiscard]] static float GetFixedBottomY(glm::ivec2 screen);

    /// Centre of the prop button's slot on the bottom bar (canvas units); none for another id.
    [[nodiscard]] static std::optional<glm::vec2> GetPropSlotPosition(std::int32_t propId);
    [[nodiscard]] static std::optional<glm::vec2> GetPropSlotPosition(std::int32_t propId, glm::ivec2 screen);
};

} // namespace game
