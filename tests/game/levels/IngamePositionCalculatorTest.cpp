/*
 * Checks where the top and bottom bars and the prop buttons sit for different screen shapes. Sizes
 * go in as pixels and positions come out in canvas units measured from the middle, so the top is
 * positive and the bottom negative. One table of shapes serves both the bars and the slots,
 * because the slots share the bottom bar's height; a separate test covers the calls that read the
 * running screen.
 */
#include "game/levels/IngamePositionCalculator.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Calc = IngamePositionCalculator;

class FixedScreen final : public engine::ui::Screen {
public:
    explicit FixedScreen(glm::ivec2 size) : m_size(size) {}
    [[nodiscard]] glm::ivec2 Size() const override { return m_size; }

private:
    glm::ivec2 m_size;
};

// Half the canvas height is 540 x height / width, so 720 x 1280 gives 960 just as 1080 x 1920
// does. At 1000 the top has moved by 20 and the bottom by 24; at 1170 and 1200 both shapes give 40
// and 43, so the bars have stopped.
struct Shape {
    int width, height;
    float top, bottom;
};

// Half canvas heights 810 (3:2), 960 (16:9), 1000, 1170 and 1200: the bars keep their base places up to 16:9,
// move out with the height, and stop 115 units out.
const Shape kShapes[] = {
    {1080, 1620, 885.0f, -762.0f}, {1080, 1920, 885.0f, -762.0f}, {720, 1280, 885.0f, -762.0f},
    {1080, 2000, 905.0f, -786.0f}, {1080, 2340, 925.0f, -805.0f}, {1080, 2400, 925.0f, -805.0f},
};

TEST(IngamePositionCalculatorTest, BarsFollowTheScreenShape) {
    for (const Shape& s : kShapes) {
        EXPECT_FLOAT_EQ(Calc::GetFixedTopY({s.width, s.height}), s.top) << s.width << "x" << s.height;
        EXPECT_FLOAT_EQ(Calc::GetFixedBottomY({s.width, s.height}), s.bottom) << s.width << "x" << s.height;
    }
}

TEST(IngamePositionCalculatorTest, TheRunningScreenIsRead) {
    FixedScreen screen({1080, 2340});
    engine::ui::Screen::Install(&screen);
    EXPECT_FLOAT_EQ(Calc::GetFixedTopY(), 925.0f);
    EXPECT_FLOAT_EQ(Calc::GetFixedBottomY(), -805.0f);
    // The screen is a local object, so it has to be uninstalled before it goes out of scope.
    engine::ui::Screen::Install(nullptr);
    // The headless screen (540 x 1170, half height 1170) and a minimised window read the same.
    EXPECT_FLOAT_EQ(Calc::GetFixedTopY(), 925.0f);
    EXPECT_FLOAT_EQ(Calc::GetFixedBottomY({0, 0}), Calc::GetFixedBottomY({540, 1170}));
}

TEST(IngamePositionCalculatorTest, PropSlotsSitSideBySideOnTheBottomBarWithinTheCanvas) {
    for (const Shape& s : kShapes) {
        const float halfWidth = engine::ui::Canvas::kReferenceWidth / 2.0f;
        // Starting at the canvas's left edge lets one comparison cover two rules: the first slot
        // must not stick out to the left, and each later one must not overlap its neighbour. This
        // relies on kPropSlots running from left to right.
        float lastRight = -halfWidth;
        for (PropId id : Calc::kPropSlots) {
            const auto slot = Calc::GetPropSlotPosition(static_cast<std::int32_t>(id), {s.width, s.height});
            ASSERT_TRUE(slot.has_value());
            EXPECT_FLOAT_EQ(slot->y, s.bottom);
            EXPECT_GE(slot->x - Calc::kPropButtonSize / 2, lastRight) << "slots overlap or leave the canvas";
            lastRight = slot->x + Calc::kPropButtonSize / 2;
        }
        EXPECT_LE(lastRight, halfWidth);
    }
    // An id without a slot gives an empty result, so callers have to check before using the
    // position.
    EXPECT_FALSE(Calc::GetPropSlotPosition(99, {1080, 1920}).has_value());
}

} // namespace
} // namespace game
