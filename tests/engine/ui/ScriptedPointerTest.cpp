/*
 * Plays timed pointer steps from a ScriptedPointer into the event system's queue and checks what a
 * slider and a button make of them. A script is written first, in seconds, and then attached to
 * the engine, whose frames push the steps that have come due. The event system reads them one
 * frame later, so the frame counts here leave room for that delay.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScriptedPointer.h"
#include "engine/ui/Slider.h"

#include "tests/support/UiFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using engine::ui::PointerAction;

class ScriptedPointerTest : public testsupport::UiFixture {
protected:
    // Nodes are laid out in canvas units around the centre, while the script's steps carry screen
    // positions.
    glm::vec2 Px(glm::vec2 canvasPoint) const { return m_canvas->CanvasToScreen(canvasPoint); }
};

TEST_F(ScriptedPointerTest, ADragArrivesOneMoveAFrameAndEndsWhereAndWhenAsked) {
    engine::ui::RectNode* track = Node("Power", m_canvas->GetGameObject(), {80, 1000});
    track->GetGameObject().AddComponent<engine::ui::Image>();
    auto* slider = track->GetGameObject().AddComponent<engine::ui::Slider>();
    slider->direction = engine::ui::SliderDirection::BottomToTop;
    std::vector<std::pair<std::int64_t, float>> heard;
    slider->onValueChanged.Add([&](float v) { heard.emplace_back(GetEngine().Time().frameCount, v); });

    engine::ui::ScriptedPointer script(m_events.Queue());
    // The drag covers the track's full 1000 units in 30 moves, so a move adds 1/30 to the value.
    // The press lands on the bottom end, where the value is already 0, and so is not heard as a
    // change.
    script.Drag(0.0, Px({0, -500}), Px({0, 500}), 0.5);
    EXPECT_DOUBLE_EQ(script.End(), 0.5);
    ASSERT_EQ(script.Steps().size(), 32u) << "a press, 30 moves and the release";
    script.Attach(GetEngine());
    const std::int64_t first = GetEngine().Time().frameCount + 1;
    // The press goes out in the first frame and move k in the k-th frame after it, so the last
    // move is pushed in frame 31 and read in frame 32. After 29 frames the script still has steps
    // left; 29 + 3 covers the last one.
    Frames(29);
    EXPECT_FALSE(script.Done());
    EXPECT_LT(slider->Value(), 1.0f);
    Frames(3);
    EXPECT_TRUE(script.Done());
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "the last move reaches the top";
    ASSERT_EQ(heard.size(), 30u) << "one change for each move";
    // The event system took its frame's input before the driver pushed, so each move lands a frame later.
    EXPECT_EQ(heard.front().first, first + 2);
    EXPECT_NEAR(heard.front().second, 1.0f / 30.0f, 1e-4f);
    for (std::size_t i = 1; i < heard.size(); ++i)
        EXPECT_EQ(heard[i].first, heard[i - 1].first + 1) << "move " << i;
    EXPECT_FALSE(m_events.IsPressed()) << "the drag let go";
}

TEST_F(ScriptedPointerTest, StepsKeepTheirTimesWhateverTheOrderTheyWereWrittenIn) {
    engine::ui::RectNode* node = Node("Play", m_canvas->GetGameObject(), {200, 100});
    node->GetGameObject().AddComponent<engine::ui::Image>();
    int clicks = 0;
    node->GetGameObject().AddComponent<engine::ui::Button>()->onClick.Add([&] { ++clicks; });

    engine::ui::ScriptedPointer script(m_events.Queue());
    // Written out of order on purpose: the steps must come out as the taps at 0.2, 0.3 and 0.5,
    // the last one held until 0.6. The tap at 0.3 lands 400 units up, far above a button 100 units
    // high.
    script.Tap(0.5, Px({0, 0}), 0.1).Tap(0.2, Px({0, 0})).Tap(0.3, Px({0, 400}));
    ASSERT_EQ(script.Steps().size(), 6u);
    for (std::size_t i = 1; i < script.Steps().size(); ++i)
        EXPECT_LE(script.Steps()[i - 1].at, script.Steps()[i].at);
    EXPECT_EQ(script.Steps()[0].action, PointerAction::Down);
    EXPECT_EQ(script.Steps()[1].action, PointerAction::Up) << "a tap's press and release stay in order";
    script.Attach(GetEngine());
    // The checks fall between the steps, at 0.25, 0.45, 0.55 and 0.65 seconds: after the first
    // tap, after the miss, during the held press and after its release.
    RunSeconds(0.25);
    EXPECT_EQ(clicks, 1);
    RunSeconds(0.2);
    EXPECT_EQ(clicks, 1) << "the tap off the button clicks nothing";
    RunSeconds(0.1);
    EXPECT_EQ(clicks, 1) << "the held press has not been released yet";
    RunSeconds(0.1);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(script.Done());
    // A tap written for a second already past plays on the next frame rather than never.
    script.Tap(0.1, Px({0, 0}));
    EXPECT_FALSE(script.Done());
    // One frame for the script to push the late tap, one for the event system to read it.
    Frames(2);
    EXPECT_EQ(clicks, 3);
}

} // namespace
