/*
 * Checks the press shrink and the breathing pulse of UI buttons, then a spinning object and the
 * forwarding of animation events. The button tests build a button through MakeButton, drive it
 * with pointer events or SetBreath, step a counted number of frames at 60 per second and read the
 * scale back. A Pointer call uses up a frame of its own, so it counts towards the time the
 * following Frames call has to cover. Tween counts show whether an animation has really ended or
 * merely reached its value.
 */
#include "game/screens/CustomUIButtonAnimation.h"

#include "game/screens/AnimationAction.h"
#include "game/screens/AutoRotate.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"

#include "tests/support/UiFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace {

using engine::ui::PointerAction;

// Pulse scales are sampled by counting frames up to a turning point, so they get this margin;
// scales at rest are compared with EXPECT_FLOAT_EQ instead.
constexpr float kTolerance = 5e-3f;

class ButtonAnimationTest : public testsupport::UiFixture {
protected:
    /// A 200 x 100 button at the canvas centre, built inactive so the animation finds its scaled object.
    template <typename Anim> Anim* MakeButton(bool activate = true) {
        engine::GameObject* go = engine::GameObject::Create("Button", &m_canvas->GetGameObject());
        go->SetActive(false);
        go->AddComponent<engine::ui::RectNode>()->SetSizeDelta({200, 100});
        go->AddComponent<engine::ui::Image>();
        m_button = go->AddComponent<engine::ui::Button>();
        m_button->onClick.Add([this] { ++m_clicks; });
        auto* anim = go->AddComponent<Anim>();
        anim->scaleTrans = go;
        // With activate false the button stays inactive, so a test can still set fields such as
        // breathDelay before the component is first enabled.
        go->SetActive(activate);
        return anim;
    }
    // Reads x alone to stand for the whole scale. m_button is null until MakeButton has run, so
    // call that first.
    float Scale() const { return m_button->GetTransform().LocalScale().x; }

    engine::ui::Button* m_button = nullptr;
    int m_clicks = 0;
};

TEST_F(ButtonAnimationTest, APressShrinksTheButtonAndTheReleaseRestoresItAndClicks) {
    MakeButton<game::CustomUIButtonAnimation>();
    Pointer(PointerAction::Down, {0, 0});
    Frames(9); // 0.167 s: the 0.15 s shrink is over
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    Pointer(PointerAction::Up, {0, 0});
    Frames(9);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(ButtonAnimationTest, APressOnANonInteractableButtonDoesNotShrinkIt) {
    MakeButton<game::CustomUIButtonAnimation>();
    m_button->SetInteractable(false);
    Pointer(PointerAction::Down, {0, 0});
    Frames(9);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ButtonAnimationTest, APressSlidingOffTheButtonRestoresTheScaleWithoutAClick) {
    auto* anim = MakeButton<game::CustomUIButtonAnimation>();
    Pointer(PointerAction::Down, {0, 0});
    Frames(9);
    // The button reaches 100 units sideways and 50 up or down from the centre, so (400, 600) is
    // well outside it. The press ends on this move, before the pointer is released.
    Pointer(PointerAction::Move, {400, 600});
    EXPECT_FALSE(anim->IsDown());
    Frames(9);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Pointer(PointerAction::Up, {400, 600});
    EXPECT_EQ(m_clicks, 0);
}

TEST_F(ButtonAnimationTest, EnablingPutsAHalfPressedButtonBackToNormal) {
    auto* anim = MakeButton<game::CustomUIButtonAnimation>();
    Pointer(PointerAction::Down, {0, 0});
    // With the frame taken by the press this is about 0.067 s, so the 0.15 s shrink is still
    // running when the object is switched off.
    Frames(3);
    m_button->GetGameObject().SetActive(false);
    m_button->GetGameObject().SetActive(true);
    EXPECT_FALSE(anim->IsDown());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(engine::Tweens::CountOf(m_button->GetGameObject()), 0);
}

TEST_F(ButtonAnimationTest, WithoutAScaledObjectTheAnimationSwitchesItselfOff) {
    engine::GameObject* go = engine::GameObject::Create("Plain", &m_canvas->GetGameObject());
    // The parent is active and scaleTrans is never assigned, so the component comes up with
    // nothing to scale.
    auto* anim = go->AddComponent<game::CustomUIButtonAnimation>();
    EXPECT_FALSE(anim->IsEnabled());
}

TEST_F(ButtonAnimationTest, BreathingShrinksThenPulsesBetweenDownScaleAndPeakForEver) {
    auto* anim = MakeButton<game::CustomUIBreathButtonAnimation>();
    anim->SetBreath(true);
    Frames(9); // 0.15 s lead-in to the down scale
    EXPECT_NEAR(Scale(), 0.9f, kTolerance);
    Frames(24); // one 0.4 s pass up
    EXPECT_NEAR(Scale(), 1.1f, kTolerance);
    Frames(24); // and back
    EXPECT_NEAR(Scale(), 0.9f, kTolerance);
    // Ten passes of 24 frames take 4 s. Passes alternate up and down, so after an even number the
    // scale is back where it was, at 0.9.
    Frames(24 * 10);
    EXPECT_NEAR(Scale(), 0.9f, kTolerance) << "an even number of passes later it is down again";
    // One tween carries the endless pulse; a count that grew with the passes would mean tweens
    // piling up.
    EXPECT_EQ(engine::Tweens::CountOf(m_button->GetGameObject()), 1);
}

TEST_F(ButtonAnimationTest, SwitchingBreathingOffSettlesAtFullSize) {
    auto* anim = MakeButton<game::CustomUIBreathButtonAnimation>();
    anim->SetBreath(true);
    Frames(20);
    anim->SetBreath(false);
    Frames(6); // 0.075 s is half the press duration
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(engine::Tweens::CountOf(m_button->GetGameObject()), 0);
}

TEST_F(ButtonAnimationTest, BreathingSwitchedOnWhileInactiveStartsWhenEnabled) {
    auto* anim = MakeButton<game::CustomUIBreathButtonAnimation>(false);
    anim->SetBreath(true);
    EXPECT_TRUE(anim->IsBreathing());
    // SetBreath on an inactive button only records the wish: IsBreathing is already true while no
    // tween exists yet.
    EXPECT_EQ(engine::Tweens::CountOf(m_button->GetGameObject()), 0);
    anim->breathDelay = 0.5f;
    m_button->GetGameObject().SetActive(true);
    // The 0.5 s delay is 30 frames, so frame 29 is the last full one before the pulse. The next 10
    // bring the total to 39, which is the delay plus the 9 frame lead-in.
    Frames(29);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the pulse waits out its delay";
    Frames(10);
    EXPECT_NEAR(Scale(), 0.9f, kTolerance);
    Frames(24);
    EXPECT_NEAR(Scale(), 1.1f, kTolerance);
}

TEST_F(ButtonAnimationTest, ReleasingABreathingButtonResumesThePulse) {
    auto* anim = MakeButton<game::CustomUIBreathButtonAnimation>();
    anim->SetBreath(true);
    // By now the pulse is well past its lead-in, so the press interrupts it between the two
    // extremes.
    Frames(40);
    Pointer(PointerAction::Down, {0, 0});
    Pointer(PointerAction::Up, {0, 0});
    Frames(8 + 9); // the rest of the release to normal (the up took a frame), then the lead-in down
    EXPECT_NEAR(Scale(), 0.9f, kTolerance);
    Frames(24);
    EXPECT_NEAR(Scale(), 1.1f, kTolerance);
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(ButtonAnimationTest, HidingABreathingButtonStopsThePulseAndShowingItRestartsIt) {
    auto* anim = MakeButton<game::CustomUIBreathButtonAnimation>();
    anim->SetBreath(true);
    Frames(20);
    m_button->GetGameObject().SetActive(false);
    EXPECT_EQ(engine::Tweens::CountOf(m_button->GetGameObject()), 0);
    m_button->GetGameObject().SetActive(true);
    // Checked before any frame runs: enabling itself has to put the scale back to 1, whatever size
    // the pulse had when it was hidden.
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the pulse starts again from the normal scale";
    Frames(9);
    EXPECT_NEAR(Scale(), 0.9f, kTolerance);
}

TEST_F(ButtonAnimationTest, DestroyingABreathingButtonEndsItsPulse) {
    auto* anim = MakeButton<game::CustomUIBreathButtonAnimation>();
    anim->SetBreath(true);
    Frames(20);
    engine::Destroy(&m_button->GetGameObject());
    Frames(60);
    // The button can't be asked for its tweens any more, so the count is taken over the whole
    // animation system.
    EXPECT_EQ(engine::AnimationSystem::Of(GetEngine()).Tweens().ActiveCount(), 0);
}

// [SECTION] Spinning and animation events.

TEST_F(ButtonAnimationTest, AutoRotateTurnsAtItsSpeedAndStartsFromZeroWhenAsked) {
    engine::GameObject* go = engine::GameObject::Create("Spinner");
    go->GetTransform().SetLocalEulerAngles({0, 0, 30});
    go->SetActive(false);
    auto* rotate = go->AddComponent<game::AutoRotate>();
    rotate->resetWhenEnable = true;
    go->SetActive(true);
    Frames(30); // half a second at -90 degrees per second
    // Turning the x axis and comparing vectors avoids the ambiguity of Euler angles, where -45 and
    // 315 are the same turn. Without the reset the spin would end at 30 - 45 = -15 degrees and y
    // would be about -0.26 instead of -0.71.
    const glm::vec3 right = go->GetTransform().LocalRotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(right.x, std::cos(glm::radians(-45.0f)), 1e-3f);
    EXPECT_NEAR(right.y, std::sin(glm::radians(-45.0f)), 1e-3f);
}

TEST_F(ButtonAnimationTest, AnimationEventsReachOnlyTheListenersThatAreSet) {
    auto* action = engine::GameObject::Create("Clip")->AddComponent<game::AnimationAction>();
    action->OnAnimationEnd(); // no listener: nothing happens
    std::string heard;
    action->IntAnimationAction = [&](int n) { heard += std::to_string(n); };
    action->StrAnimationAction = [&](const std::string& s) { heard += s; };
    action->OnIntAnimationAction(7);
    action->OnStringAnimationAction("go");
    // Each event adds to the same string, so the result proves both the values passed and that
    // neither listener heard the other's event.
    EXPECT_EQ(heard, "7go");
}

} // namespace
