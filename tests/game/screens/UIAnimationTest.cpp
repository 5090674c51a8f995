/*
 * Starts popup shows and hides, steps time in frames of a sixtieth of a second, and checks alpha,
 * box scale or position, the input flag and the callback count along the way. The fixture builds
 * one popup, a canvas group with a box child, and the tests tween that pair directly. Timing
 * checks stand to either side of a tween's end, such as 0.183 s and 0.217 s around a 0.2 s fade,
 * so that rounding in summed frame times cannot tip them. The last two tests put the popup on a
 * real UIManager stack, where the tween's end and the stack both decide about input.
 */
#include "game/screens/UIAnimation.h"

#include "game/screens/UIBase.h"
#include "game/screens/UIManager.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstallSlot.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::UIAnimation;

constexpr float kTolerance = 1e-3f;

/// Records the popup sounds.
class SoundLog : public game::PopUpSounds {
public:
    void PlaySFXPopShow() override { lines.push_back("show"); }
    void PlaySFXPopHide() override { lines.push_back("hide"); }
    std::vector<std::string> lines;
};

// The box is a child of the group's object, so destroying the popup's root takes both, and the raw
// pointers are good only while the popup lives. Each test gets a fresh fixture, so m_calls starts
// at 0.
class UIAnimationTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::GameObject* root = engine::GameObject::Create("PopUp");
        m_group = root->AddComponent<engine::ui::CanvasGroup>();
        m_box = &engine::GameObject::Create("Box", root)->GetTransform();
    }
    float BoxScale() const { return m_box->LocalScale().x; }

    engine::ui::CanvasGroup* m_group = nullptr;
    engine::Transform* m_box = nullptr;
    int m_calls = 0;
};

TEST_F(UIAnimationTest, ScaleShowKeepsInputOffUntilTheFadeEndsThenCallsBack) {
    UIAnimation::PopUpScaleShow(m_group, m_box, [&] {
        ++m_calls;
        EXPECT_TRUE(m_group->interactable) << "input is on before the callback runs";
    });
    // The start pose is set inside the call itself: no frame has run yet, so the popup cannot
    // flash at full size first.
    EXPECT_FLOAT_EQ(m_group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(BoxScale(), 0.6f);
    EXPECT_FALSE(m_group->interactable);

    Frames(6); // 0.1 s: the box is out-back, past full size already
    // 0.1 s is 40 percent of the 0.25 s pop. Out-back gives about 1.029 there, so the scale is 0.6
    // + 0.4 * 1.029, about 1.012.
    EXPECT_NEAR(BoxScale(), 0.6f + 0.4f * 1.029032f, kTolerance);
    EXPECT_FALSE(m_group->interactable);
    Frames(5); // 0.183 s
    EXPECT_EQ(m_calls, 0);
    EXPECT_FALSE(m_group->interactable);
    Frames(2); // 0.217 s: the 0.2 s fade has ended
    EXPECT_EQ(m_calls, 1);
    EXPECT_TRUE(m_group->interactable);
    EXPECT_FLOAT_EQ(m_group->alpha, 1.0f);
    Frames(3); // 0.267 s: the 0.25 s pop has ended
    EXPECT_FLOAT_EQ(BoxScale(), 1.0f);
    // The pop outlasts the fade, so the count is checked again: the end of the longer tween must
    // not call back a second time.
    EXPECT_EQ(m_calls, 1);
}

TEST_F(UIAnimationTest, ScaleHideWithoutDelayShrinksAtOnceFadesAfterATenthAndCallsBackAtAQuarter) {
    UIAnimation::PopUpScaleHide(
        m_group, m_box, [&] { ++m_calls; }, 0.0f);
    EXPECT_FALSE(m_group->interactable);
    Frames(5); // 0.083 s
    // In-back runs below zero progress at first. On the way from 1 down to 0.6, negative progress
    // means a scale above 1.
    EXPECT_GT(BoxScale(), 1.0f) << "the in-back shrink has started: it first swells a little";
    EXPECT_FLOAT_EQ(m_group->alpha, 1.0f) << "the fade waits 0.1 s";
    Frames(4); // 0.15 s
    EXPECT_LT(m_group->alpha, 1.0f);
    Frames(5); // 0.233 s
    EXPECT_EQ(m_calls, 0);
    Frames(2); // 0.267 s
    EXPECT_EQ(m_calls, 1);
    EXPECT_FLOAT_EQ(m_group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(BoxScale(), 0.6f);
    EXPECT_FALSE(m_group->interactable) << "input stays off after an exit";
}

// The undelayed hide calls back after 0.25 s, so a delay of 0.5 s moves that to 0.75 s. Neither
// scale nor alpha may move before the delay is over.
TEST_F(UIAnimationTest, ScaleHideDelayPostponesBothTweens) {
    UIAnimation::PopUpScaleHide(
        m_group, m_box, [&] { ++m_calls; }, 0.5f);
    Frames(29); // 0.483 s
    EXPECT_FLOAT_EQ(BoxScale(), 1.0f);
    EXPECT_FLOAT_EQ(m_group->alpha, 1.0f);
    Frames(14); // 0.717 s
    EXPECT_EQ(m_calls, 0);
    Frames(2); // 0.75 s and a frame
    EXPECT_EQ(m_calls, 1);
}

TEST_F(UIAnimationTest, AnExitDuringTheEntranceCancelsTheEntrancesCompletion) {
    int shown = 0;
    UIAnimation::PopUpScaleShow(m_group, m_box, [&] { ++shown; });
    Frames(3);
    UIAnimation::PopUpScaleHide(
        m_group, m_box, [&] { ++m_calls; }, 0.0f);
    // Long enough for both the entrance and the exit to have ended, so a completion left over from
    // the entrance would show up here.
    RunSeconds(1.0);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(m_group->interactable) << "the entrance's end never switches input back on";
    EXPECT_EQ(m_calls, 1);
    EXPECT_FLOAT_EQ(BoxScale(), 0.6f);
}

// The callback is due after 0.3 s of delay and about 0.2 s of fade, between the checks at 0.483 s
// and 0.517 s.
TEST_F(UIAnimationTest, FadeHideFadesTheGroupOutAndCallsBackAfterDelayAndFade) {
    UIAnimation::FadeHide(
        m_group, [&] { ++m_calls; }, 0.3f);
    EXPECT_FALSE(m_group->interactable);
    Frames(29); // 0.483 s
    EXPECT_EQ(m_calls, 0);
    EXPECT_LT(m_group->alpha, 1.0f);
    Frames(2); // 0.517 s
    EXPECT_EQ(m_calls, 1);
    EXPECT_FLOAT_EQ(m_group->alpha, 0.0f) << "a hide leaves the panel transparent";
}

TEST_F(UIAnimationTest, FadeShowDimsTheGroupImageAndSwitchesInputOnAtTheEnd) {
    // The image has to sit on the group's own object before the call, because FadeShow colours it
    // at once. The 0.7 dim is in the image's alpha, while the group's alpha still goes up to 1.
    auto* dim = m_group->GetGameObject().AddComponent<engine::ui::Image>();
    UIAnimation::FadeShow(m_group, [&] { ++m_calls; });
    EXPECT_FLOAT_EQ(dim->color.a, 0.7f);
    EXPECT_FLOAT_EQ(dim->color.r, 0.0f);
    EXPECT_FALSE(m_group->interactable);
    Frames(13);
    EXPECT_EQ(m_calls, 1);
    EXPECT_TRUE(m_group->interactable);
    EXPECT_FLOAT_EQ(m_group->alpha, 1.0f);
}

TEST_F(UIAnimationTest, DropShowBringsTheBoxDownFromAboveTheScreen) {
    UIAnimation::PopUpDropShow(m_group, m_box, {10.0f, 20.0f}, [&] { ++m_calls; });
    // The start height is 1170 * 0.5 + 100 = 685, set before the first frame.
    EXPECT_FLOAT_EQ(m_box->LocalPosition().y, 1170.0f * 0.5f + 100.0f);
    Frames(16); // 0.267 s: the 0.25 s fade to the dim alpha is over
    // The callback and the input follow the fade, not the box, whose landing is checked only at
    // 0.367 s.
    EXPECT_EQ(m_calls, 1);
    EXPECT_TRUE(m_group->interactable);
    EXPECT_FLOAT_EQ(m_group->alpha, 0.7f);
    Frames(6); // 0.367 s
    EXPECT_NEAR(m_box->LocalPosition().x, 10.0f, kTolerance);
    EXPECT_NEAR(m_box->LocalPosition().y, 20.0f, kTolerance);
}

// The mirror of the drop: the box ends at the height of 685 where a drop begins. The callback
// falls between 0.383 s and 0.417 s.
TEST_F(UIAnimationTest, RiseHideCallsBackAsTheBoxLeaves) {
    UIAnimation::PopUpRiseHide(
        m_group, m_box, {}, [&] { ++m_calls; }, 0.0f);
    Frames(23); // 0.383 s
    EXPECT_EQ(m_calls, 0);
    Frames(2); // 0.417 s
    EXPECT_EQ(m_calls, 1);
    EXPECT_NEAR(m_box->LocalPosition().y, 1170.0f * 0.5f + 100.0f, kTolerance);
    EXPECT_FLOAT_EQ(m_group->alpha, 0.0f);
}

TEST_F(UIAnimationTest, PopupsPlayTheirSoundsWhenTheSoundFacadeIsInstalled) {
    UIAnimation::PopUpScaleShow(m_group, m_box, {}); // nothing installed: silent, no crash
    SoundLog sounds;
    // Declared after the log, so it is uninstalled before the log is destroyed.
    engine::ScopedInstall<game::PopUpSounds> install(&sounds);
    UIAnimation::PopUpScaleShow(m_group, m_box, {});
    UIAnimation::PopUpScaleHide(m_group, m_box, {}, 0.0f);
    UIAnimation::FadeHide(m_group, {}, 0.0f);
    // The exact list also proves that the show before the install and the FadeHide added no line.
    EXPECT_EQ(sounds.lines, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(UIAnimationTest, APopupDestroyedMidTweenStopsItsTweensQuietly) {
    UIAnimation::PopUpScaleShow(m_group, m_box, [&] { ++m_calls; });
    Frames(3);
    engine::Destroy(&m_group->GetGameObject());
    // From here m_group and m_box point at destroyed objects and must not be read; only the count
    // and the tween system are checked.
    RunSeconds(1.0);
    EXPECT_EQ(m_calls, 0);
    EXPECT_EQ(engine::AnimationSystem::Of(GetEngine()).Tweens().ActiveCount(), 0);
}

TEST_F(UIAnimationTest, WithoutAGroupOrBoxTheCallbackStillRuns) {
    UIAnimation::PopUpScaleShow(nullptr, nullptr, [&] { ++m_calls; });
    UIAnimation::PopUpScaleHide(
        nullptr, nullptr, [&] { ++m_calls; }, 0.0f);
    // No frame runs in between: with nothing to tween, each call runs its callback before it
    // returns.
    EXPECT_EQ(m_calls, 2);
}

// [SECTION] A popup on the screen stack.

/// A popup as the screens build them: it pops in on enter and completes its exit when the pop-out ends.
class TweenedPopUp : public game::UIBase {
public:
    // Has to be set before the popup is pushed, since OnEnter hands it to the tween.
    engine::Transform* box = nullptr;
    void OnEnter() override {
        // The base goes first, so that the input-off set by the scale show is what remains when
        // the entrance starts.
        UIBase::OnEnter();
        UIAnimation::PopUpScaleShow(_canvasGroup.Get(), box, {});
    }
    // Leaves the base's exit to the callback, so the popup stays visible while it shrinks instead
    // of vanishing at the pop.
    void OnExit() override {
        engine::Ref<TweenedPopUp> self(this);
        UIAnimation::PopUpScaleHide(
            _canvasGroup.Get(), box,
            [self] {
                // The popup may be gone when the tween ends, hence the test. The call names UIBase
                // because a plain OnExit would reach this override and start the pop-out again.
                if (self)
                    self->UIBase::OnExit();
            },
            0.0f);
    }
};

TEST_F(UIAnimationTest, APopupOnTheStackTakesInputAfterItsEntranceAndHidesWhenItsExitEnds) {
    engine::GameObject* managerObject = engine::GameObject::Create("UIManager");
    // Kept inactive until the screens are registered, because a manager that starts without any is
    // refused.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<game::UIManager>();
    engine::GameObject* menuObject = engine::GameObject::Create("Menu");
    menuObject->AddComponent<engine::ui::CanvasGroup>();
    manager->Register(game::UIType::MainMenu, menuObject->AddComponent<game::UIBase>());
    auto* popup = m_group->GetGameObject().AddComponent<TweenedPopUp>();
    popup->box = m_box;
    manager->Register(game::UIType::Revive, popup);
    managerObject->SetActive(true);
    manager->PushUI(game::UIType::MainMenu);

    manager->ShowPopUp(game::UIType::Revive);
    EXPECT_FALSE(popup->InputOn()) << "input is off while the popup pops in";
    Frames(13);
    EXPECT_TRUE(popup->InputOn());

    manager->PopUI();
    EXPECT_FALSE(popup->InputOn());
    Frames(14); // 0.233 s
    EXPECT_TRUE(popup->GetGameObject().ActiveInHierarchy()) << "still showing its pop-out";
    // 16 frames are 0.267 s, past the callback at 0.25 s that runs the base's exit and hides the
    // object.
    Frames(2);
    EXPECT_FALSE(popup->GetGameObject().ActiveInHierarchy());
}

TEST_F(UIAnimationTest, APopupCoveredDuringItsEntranceGetsNoInputUntilItIsUncovered) {
    engine::GameObject* managerObject = engine::GameObject::Create("UIManager");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<game::UIManager>();
    auto* popup = m_group->GetGameObject().AddComponent<TweenedPopUp>();
    popup->box = m_box;
    manager->Register(game::UIType::Revive, popup);
    engine::GameObject* shopObject = engine::GameObject::Create("Shop");
    shopObject->AddComponent<engine::ui::CanvasGroup>();
    auto* shop = shopObject->AddComponent<game::UIBase>();
    manager->Register(game::UIType::ShopPopUp, shop);
    managerObject->SetActive(true);

    // The shop opens over the popup before its pop-in has ended: the pop-in's end leaves it covered.
    manager->PushUI(game::UIType::Revive);
    Frames(3);
    manager->PushUI(game::UIType::ShopPopUp);
    // With the first 3 frames this makes 23, about 0.383 s, well past the end of the fade at 0.2
    // s, which would otherwise switch input on.
    Frames(20);
    EXPECT_FLOAT_EQ(m_group->alpha.Get(), 1.0f) << "the pop-in still ends";
    EXPECT_FALSE(popup->InputOn());
    EXPECT_TRUE(shop->InputOn());
    manager->PopUI();
    EXPECT_TRUE(popup->InputOn()) << "uncovered again";
}

} // namespace
