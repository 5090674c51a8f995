/*
 * Builds sliders, toggles and a grid on a test canvas and works them mostly with pointer steps
 * given in canvas units. A press or move on a slider becomes a value between its limits, and
 * listeners hear it only when the value really changes. Values can also be set from code, with or
 * without telling the listeners. The grid is laid out by a direct call and its cells are checked
 * by their place on the canvas.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include "tests/support/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ui::PointerAction;

class ControlsTest : public testsupport::UiFixture {
protected:
};

TEST_F(ControlsTest, ASliderDraggedByThePointerFollowsItAndReportsEachChange) {
    // The track is 1000 units tall and centred, so y runs from -500 for value 0 to 500 for value
    // 1. At y = -250 the pointer is 250 units up, which gives 0.25.
    engine::ui::RectNode* track = Node("Power", m_canvas->GetGameObject(), {80, 1000});
    track->GetGameObject().AddComponent<engine::ui::Image>();
    auto* slider = track->GetGameObject().AddComponent<engine::ui::Slider>();
    slider->direction = engine::ui::SliderDirection::BottomToTop;
    engine::ui::RectNode* fill = Node("Fill", track->GetGameObject(), {0, 0});
    slider->fillRect = fill;
    std::vector<float> heard;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });

    Pointer(PointerAction::Down, {0, -500});
    Pointer(PointerAction::Move, {0, -250});
    // The 5 units sideways have no effect, because only the axis the slider runs along counts.
    Pointer(PointerAction::Move, {5, 0});
    Pointer(PointerAction::Move, {0, 900});
    // The release is at the same point as the last move, so it adds no fourth report.
    Pointer(PointerAction::Up, {0, 900});
    ASSERT_EQ(heard.size(), 3u) << "the press at the bottom leaves the value at 0";
    EXPECT_NEAR(heard[0], 0.25f, 1e-4f);
    EXPECT_NEAR(heard[1], 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(heard[2], 1.0f) << "past the end the value stops at the maximum";
    EXPECT_FLOAT_EQ(fill->AnchorMax().y, 1.0f) << "the fill reaches the value";
}

// A scripted finger lets go where `SliderPixel` says, in every direction a slider may run, and the slider
// ends at that value.
TEST_F(ControlsTest, ASliderReleasedAtItsPixelForAValueEndsAtThatValue) {
    using engine::ui::SliderDirection;
    for (const SliderDirection direction : {SliderDirection::LeftToRight, SliderDirection::RightToLeft,
                                            SliderDirection::BottomToTop, SliderDirection::TopToBottom}) {
        // A square track gives all four directions the same length, and its place off the centre
        // shows that the pixel is worked out from the track and not from the canvas middle.
        engine::ui::RectNode* track = Node("Track", m_canvas->GetGameObject(), {300, 300}, {100, -50});
        track->GetGameObject().AddComponent<engine::ui::Image>();
        auto* slider = track->GetGameObject().AddComponent<engine::ui::Slider>();
        slider->direction = direction;
        for (const float value : {0.2f, 0.65f}) {
            const auto pixel = engine::ui::SliderPixel(*slider, value);
            ASSERT_TRUE(pixel);
            // SliderPixel answers in screen pixels while the fixture's Pointer takes canvas
            // points, so the pixel is converted first.
            const glm::vec2 at = m_canvas->ScreenToCanvas(*pixel);
            Pointer(PointerAction::Down, at);
            Pointer(PointerAction::Up, at);
            // The tolerance is wider than in the drag test because the point goes through pixels
            // and back. The direction is printed as a number to tell which pass of the loop
            // failed.
            EXPECT_NEAR(slider->Value(), value, 0.01f) << static_cast<int>(direction);
        }
        // The old track is removed before the next one is built on the same spot, so that it
        // cannot take the next press.
        engine::Destroy(&track->GetGameObject());
        Frames(1);
    }
}

TEST_F(ControlsTest, SliderValuesClampAndRoundWhenWhole) {
    engine::ui::RectNode* track = Node("Count", m_canvas->GetGameObject(), {400, 40});
    auto* slider = track->GetGameObject().AddComponent<engine::ui::Slider>();
    slider->minValue = 1;
    slider->maxValue = 5;
    slider->wholeNumbers = true;
    int calls = 0;
    slider->onValueChanged.Add([&](float) { ++calls; });
    // 3.4 rounds to 3, which differs from the starting value and counts as one call. 3.2 also
    // rounds to 3, so it is compared after rounding and stays silent.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    slider->SetValue(3.2f);
    EXPECT_EQ(calls, 1) << "the same whole value is no change";
    // 9 is above the maximum and becomes 5, so the quiet setter applies the same limits and leaves
    // out only the callback.
    slider->SetValueWithoutNotify(9);
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ControlsTest, AToggleFlipsOnEachClickAndShowsItsMark) {
    engine::ui::RectNode* box = Node("Sound", m_canvas->GetGameObject(), {120, 120});
    box->GetGameObject().AddComponent<engine::ui::Image>();
    auto* toggle = box->GetGameObject().AddComponent<engine::ui::Toggle>();
    auto* mark =
        Node("Mark", box->GetGameObject(), {80, 80})->GetGameObject().AddComponent<engine::ui::Image>();
    toggle->checkmark = mark;
    std::vector<bool> heard;
    toggle->onValueChanged.Add([&](bool on) { heard.push_back(on); });
    // A frame runs before the first check so that the mark can take on the toggle's starting
    // state, which is off.
    Frames(1);
    EXPECT_FALSE(mark->IsEnabled());
    for (int i = 0; i < 2; ++i) {
        Pointer(PointerAction::Down, {0, 0});
        Pointer(PointerAction::Up, {0, 0});
    }
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // No frame runs between this call and the check, so the mark has to change at once.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark->IsEnabled());
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ControlsTest, AGridPlacesItsChildrenInRowsFromTheTopLeft) {
    engine::ui::RectNode* grid = Node("Grid", m_canvas->GetGameObject(), {1000, 800});
    auto* layout = grid->GetGameObject().AddComponent<engine::ui::GridLayout>();
    layout->cellSize = {200, 100};
    layout->spacing = {20, 10};
    layout->columns = 3;
    std::vector<engine::ui::RectNode*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Node("Cell", grid->GetGameObject(), {1, 1}));
    // Five cells in three columns make two rows, so the height returned is 100 + 10 + 100 = 210.
    const float height = layout->Layout();
    EXPECT_FLOAT_EQ(height, 210.0f);
    // A row of three is 640 wide, centred: the first centre at -220, 400 - 50 down from the top.
    EXPECT_NEAR(cells[0]->LocalToCanvas({0, 0}).x, -220.0f, 1e-3f);
    EXPECT_NEAR(cells[0]->LocalToCanvas({0, 0}).y, 350.0f, 1e-3f);
    EXPECT_NEAR(cells[2]->LocalToCanvas({0, 0}).x, 220.0f, 1e-3f);
    // One row down is a cell height plus the gap: 350 - (100 + 10) = 240.
    EXPECT_NEAR(cells[3]->LocalToCanvas({0, 0}).y, 240.0f, 1e-3f) << "the fourth starts the second row";
    // The cells were made 1 x 1, so the layout sets their size as well as their place.
    EXPECT_EQ(cells[4]->Size(), glm::vec2(200, 100));
}

} // namespace
