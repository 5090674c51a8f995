/*
 * Drives the shot controls with scripted pointer input: the power slider, the pad that sets the
 * hit point and the strip that turns the cue. The fixture builds them from their template, while a
 * fake flow and a counting sound, installed as the current ones, record shots, ticks and clicks.
 * Listeners on the three event channels append what the controls report to powers, points and
 * turns. A test writes steps into the script, runs frames until they are taken, then reads these
 * records. The records grow through a test, so they are cleared before the part that is measured.
 */
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Templates.h"
#include "engine/render/Font.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScriptedPointer.h"
#include "game/billiards/BillardSound.h"
#include "game/billiards/DragHitPoint.h"
#include "game/billiards/DragRotate.h"
#include "game/billiards/PowerSlider.h"
#include "game/billiards/ShotControls.h"
#include "game/billiards/ShotFlow.h"
#include "game/billiards/SkinBuffer.h"
#include "game/foundation/analytics/EventManager.h"
#include "game/foundation/model/ApplicationModel.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TableSketch.h"
#include "tests/support/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

using engine::ui::ScriptedPointer;
using game::GameState;

/// A game flow that waits for the player and records the shots it is asked to take.
class FakeFlow : public game::ShotFlow {
public:
    // The fake is the installed flow for exactly its own lifetime. Copying is deleted because a
    // copy's destructor would uninstall the flow while the first one is still in use.
    FakeFlow() { Install(this); }
    ~FakeFlow() override { Install(nullptr); }
    FakeFlow(const FakeFlow&) = delete;
    FakeFlow& operator=(const FakeFlow&) = delete;

    [[nodiscard]] bool IsPlayerTime() const override { return playerTime; }
    void StepStart(float power) override { shots.push_back(power); }
    [[nodiscard]] GameState CurrentState() const override { return state; }

    // Two separate switches: a test can change the state and leave playerTime true, or take
    // playerTime away in the middle of a press while the state stays Player.
    bool playerTime = true;
    GameState state = GameState::Player;
    std::vector<float> shots;
};

/// Counts the interface sounds.
class CountingSound : public game::BillardSound {
public:
    CountingSound() { Install(this); }
    ~CountingSound() override { Install(nullptr); }
    CountingSound(const CountingSound&) = delete;
    CountingSound& operator=(const CountingSound&) = delete;

    void PlayLittleRotate() override { ++ticks; }
    void PlayUIButtonClick() override { ++clicks; }

    // Ticks come from turning the strip, clicks from the pad's button and from closing its panel.
    // They are counted apart so that a test can check one without the other.
    int ticks = 0;
    int clicks = 0;
};

class ShotControlsTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        (void)engine::AnimationSystem::Of(GetEngine());
        // Registered first, because the next step looks the template up by its path.
        game::ShotControls::Register();
        engine::GameObject* built =
            engine::Templates::Instantiate(game::ShotControls::kTemplatePath, &m_canvas->GetGameObject());
        ASSERT_NE(built, nullptr);
        m_controls = built->GetComponent<game::ShotControls>();
        ASSERT_NE(m_controls, nullptr);
        m_power = m_controls->Power();
        m_pad = m_controls->HitPoint();
        m_rotate = m_controls->Rotate();
        // A fatal failure in SetUp makes the test framework skip the test's body, so the tests use
        // these three pointers without checking them again.
        ASSERT_TRUE(m_power && m_pad && m_rotate);
        // The listeners capture the fixture and record the raw values in the order they are
        // raised, so back() is the last thing the cue was told.
        m_controls->PowerChannel()->OnEventRaised.Add([this](float v) { powers.push_back(v); });
        m_controls->HitPointChannel()->OnEventRaised.Add([this](glm::vec3 p) { points.push_back(p); });
        m_controls->RotateChannel()->OnEventRaised.Add([this](float v) { turns.push_back(v); });
        m_script.emplace(m_events.Queue());
    }
    void TearDown() override {
        // The script was built on the fixture's event queue, so it is dropped before the base
        // class tears the rest down.
        m_script.reset();
        UiFixture::TearDown();
    }

    glm::vec2 Px(glm::vec2 canvasPoint) const { return m_canvas->CanvasToScreen(canvasPoint); }
    /// The canvas point of a node's own position (its pivot).
    static glm::vec2 At(const engine::Component& part) {
        return part.GetGameObject().GetComponent<engine::ui::RectNode>()->LocalToCanvas({0, 0});
    }
    engine::ui::Slider& Slider() { return *m_power->GetSlider(); }
    /// Plays the script from now, running frames until every step has been taken (and one frame more).
    void Play() {
        // Attaching starts the script's clock, so the times of its steps count from this call and
        // not from when they were written. The extra frame at the end lets the controls react to
        // the last step.
        m_script->Attach(GetEngine());
        while (!m_script->Done())
            Frames(1);
        Frames(1);
    }
    void OpenPad() {
        // Goes through the real button instead of activating the panel directly, so it also costs
        // one click in the sound's count. The script is left empty for the caller's own steps.
        m_script->Tap(0, Px(At(*m_controls->padButton.Get())));
        Play();
        ASSERT_TRUE(m_controls->PadPanel()->ActiveSelf());
        m_script->Clear();
    }
    // This position has the pad's bias in it: it is the hit point times 310 plus (0, 20) after a
    // drag or SetPoint. Take the bias off before measuring a distance from the middle.
    glm::vec2 Marker() const { return m_pad->cueTrans->AnchoredPosition(); }

    // Being members, the flow and the sound are installed before SetUp builds the controls and
    // stay installed until TearDown is over.
    FakeFlow m_flow;
    CountingSound m_sound;
    game::ShotControls* m_controls = nullptr;
    game::PowerSlider* m_power = nullptr;
    game::DragHitPoint* m_pad = nullptr;
    game::DragRotate* m_rotate = nullptr;
    std::optional<ScriptedPointer> m_script;
    std::vector<float> powers;
    std::vector<glm::vec3> points;
    std::vector<float> turns;
};

TEST_F(ShotControlsTest, TheTemplateHandsOutItsThreeChannelsAndStartsAtRest) {
    EXPECT_TRUE(engine::Templates::Has("UI/ShotControls"));
    engine::Assets& assets = GetEngine().GetAssets();
    // Find must return the very same objects, so a listener that looks a channel up in the assets
    // hears the same events as one that asks the controls.
    EXPECT_EQ(m_controls->PowerChannel(), assets.Find(game::ShotControls::kPowerChannel));
    EXPECT_EQ(m_controls->HitPointChannel(), assets.Find(game::ShotControls::kHitPointChannel));
    EXPECT_EQ(m_controls->RotateChannel(), assets.Find(game::ShotControls::kRotateChannel));
    EXPECT_FALSE(m_controls->PadPanel()->ActiveSelf()) << "the pad's panel waits for its button";
    EXPECT_FLOAT_EQ(Slider().Value(), 0.0f);
    EXPECT_TRUE(Slider().interactable);
    EXPECT_EQ(m_power->rateText->Text(), "0");
    EXPECT_EQ(Marker(), glm::vec2(0, 20)) << "the marker rests at the bias";
    m_pad->SetPoint({0.5f, -0.5f});
    // 0.5 * 310 = 155 across, and -0.5 * 310 + 20 = -135 up, the 20 being the bias.
    EXPECT_EQ(Marker(), glm::vec2(155, -135));
    EXPECT_TRUE(points.empty()) << "setting the point tells the cue nothing";
    m_pad->ResetPoint();
    EXPECT_EQ(Marker(), glm::vec2(0, 20));
    // Exactly one event, from ResetPoint: SetPoint moves the marker silently, while a reset also
    // reports the zero point to the channel.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], glm::vec3(0.0f)) << "a reset does";
    const glm::vec2 right = At(*m_controls->padButton.Get());
    EXPECT_GT(right.x, 300.0f) << "the pad button sits in the right bar";
    EXPECT_LT(At(*m_rotate).y, -600.0f) << "the strip sits at the bottom";
}

TEST_F(ShotControlsTest, AReleaseShootsOnlyAboveTheThresholdAndAlwaysSpringsBack) {
    struct Case {
        float value;
        bool playerTimeAtRelease;
        bool shoots;
    };
    // The threshold itself does not shoot: 0.03 is held back and 0.031 goes. The third case is
    // strong enough but loses the player's time before the release, so it takes no shot and must
    // still spring back.
    const Case cases[] = {{0.03f, true, false}, {0.031f, true, true}, {0.8f, false, false}};
    const glm::vec2 track = Px(At(*m_power));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " player time " << c.playerTimeAtRelease);
        m_flow.shots.clear();
        m_flow.playerTime = true;
        m_script->Clear();
        // The press is held for 0.1 s without moving. That leaves time to set the value by hand
        // after three frames, about 0.05 s, while the pointer is still down.
        m_script->Down(0, track).Up(0.1, track);
        m_script->Attach(GetEngine());
        Frames(3);
        ASSERT_TRUE(m_power->isPointDown);
        // Set after the press, so the exact value under test replaces whatever the press itself
        // gave the slider.
        Slider().SetValue(c.value);
        m_flow.playerTime = c.playerTimeAtRelease;
        while (!m_script->Done())
            Frames(1);
        Frames(1);
        EXPECT_FALSE(m_power->isPointDown);
        if (c.shoots) {
            ASSERT_EQ(m_flow.shots.size(), 1u);
            EXPECT_FLOAT_EQ(m_flow.shots[0], c.value);
        } else {
            EXPECT_TRUE(m_flow.shots.empty());
        }
        // Cleared after the release, so what follows in the list comes from the spring-back alone.
        powers.clear();
        RunSeconds(0.1);
        EXPECT_GT(Slider().Value(), 0.0f) << "halfway back";
        EXPECT_LT(Slider().Value(), c.value);
        // Together with the 0.1 s before it this makes 0.22 s, just past the 0.2 s the way back
        // takes.
        RunSeconds(0.12);
        EXPECT_FLOAT_EQ(Slider().Value(), 0.0f) << "back at 0 after 0.2 s";
        ASSERT_FALSE(powers.empty());
        EXPECT_FLOAT_EQ(powers.back(), 0.0f) << "the spring-back reaches the cue";
        EXPECT_EQ(m_power->rateText->Text(), "0");
    }
}

TEST_F(ShotControlsTest, APressOutsideThePlayersTimeNeitherShootsNorSpringsBack) {
    // Off before the press begins, unlike the 0.8 case of the test above, where the time runs out
    // while the slider is held.
    m_flow.playerTime = false;
    m_script->Tap(0, Px(At(*m_power) + glm::vec2(0, 300)), 0.1);
    Play();
    EXPECT_TRUE(m_flow.shots.empty());
    EXPECT_FALSE(m_power->isPointDown);
}

TEST_F(ShotControlsTest, TheLabelShowsTheTruncatedPercentAndTheFillFollows) {
    struct Case {
        float value;
        const char* label;
    };
    // The percent is cut, not rounded: 99.9 shows 99 and 0.5 shows 0. The 0.29 case guards the
    // arithmetic: 0.29f lies slightly below 0.29, so the product with 100 is 29 in float but
    // 28.999999 in double, which would be cut to 28.
    for (const Case c : {Case{0.999f, "99"}, Case{0.29f, "29"}, Case{1.0f, "100"}, Case{0.005f, "0"}}) {
        Slider().SetValue(c.value);
        EXPECT_EQ(m_power->rateText->Text(), c.label) << c.value;
        EXPECT_FLOAT_EQ(m_power->fillVelImage->fillAmount, c.value);
        EXPECT_FLOAT_EQ(m_power->rateVel, c.value * 0.3f);
        ASSERT_FALSE(powers.empty());
        EXPECT_FLOAT_EQ(powers.back(), c.value);
    }
    // The fill's picture scrolls up at the speed of the power.
    Slider().SetValue(0.5f);
    const float before = m_power->fillVelImage->textureOffset->y;
    Frames(6);
    const float moved = before - m_power->fillVelImage->textureOffset->y;
    // At power 0.5 the speed is 0.5 * 0.3 = 0.15 a second, and six frames last 0.1 s, so the
    // offset falls by 0.015. If it wraps on the way, say from 0.005 to 0.99, the difference is
    // -0.985 and adding 1 gives 0.015 again.
    EXPECT_NEAR(moved < 0.0f ? moved + 1.0f : moved, 0.15f * 0.1f, 1e-4f);
}

TEST_F(ShotControlsTest, TheSliderTakesThePointerOnlyInThePlayersState) {
    engine::GameObject& slider = m_power->GetGameObject();
    for (GameState state : {GameState::Init, GameState::Player, GameState::Moving, GameState::Animation}) {
        m_flow.state = state;
        // Switching the object off and on makes the slider read the flow's state afresh, with no
        // state event sent.
        slider.SetActive(false);
        slider.SetActive(true);
        EXPECT_EQ(Slider().interactable, state == GameState::Player) << static_cast<int>(state);
        // The flow still reports the loop's state here, so this shows that OnStateChange goes by
        // the state it is passed and does not ask the flow.
        m_power->OnStateChange(static_cast<int>(GameState::Player));
        EXPECT_TRUE(Slider().interactable);
        m_power->OnStateChange(static_cast<int>(state));
        EXPECT_EQ(Slider().interactable, state == GameState::Player);
    }
    // Re-enabled in the moving state: a press high up the bar leaves the power at 0.
    m_script->Clear();
    m_script->Tap(0, Px(At(*m_power) + glm::vec2(0, 300)), 0.05);
    Play();
    // The loop ends with the slider not interactable, so the press cannot move the value. The
    // flow's playerTime is still true, so it is not what holds the shot back.
    EXPECT_FLOAT_EQ(Slider().Value(), 0.0f);
    EXPECT_TRUE(m_flow.shots.empty());
}

TEST_F(ShotControlsTest, TheIconFollowsTheCurrentCueSkin) {
    EXPECT_EQ(m_power->iconImage->sprite, "Art/icon/cue") << "without a skin buffer, the plain cue";
    // Created only now, because the check above needs the icon as it is with no skin buffer
    // around.
    engine::GameObject::Create("SkinBuffer")->AddComponent<game::SkinBuffer>();
    game::ApplicationModel::CurrentCueSkinId = 2001;
    auto* channel = dynamic_cast<game::IntEventChannelSO*>(
        GetEngine().GetAssets().Find(game::EventManager::kCurrentCueSkinChangeChannel));
    ASSERT_NE(channel, nullptr);
    // The number passed differs from the model's id on purpose: an icon chosen from the argument
    // would fail the next check.
    channel->RaiseEvent(123);
    EXPECT_EQ(m_power->iconImage->sprite, "Art/Cue/cue_icon_eagle")
        << "the model's id counts, not the one passed";
    m_power->GetGameObject().SetActive(false);
    game::ApplicationModel::CurrentCueSkinId = 2000;
    channel->RaiseEvent(2000);
    EXPECT_EQ(m_power->iconImage->sprite, "Art/Cue/cue_icon_eagle") << "a hidden slider does not listen";
    m_power->GetGameObject().SetActive(true);
    EXPECT_EQ(m_power->iconImage->sprite, "Art/Cue/cue_icon_cobra")
        << "shown again, it reads the current skin";
    // The capture starts just before the unknown id is used, so the count below covers this one
    // lookup.
    testsupport::LogCapture log;
    game::ApplicationModel::CurrentCueSkinId = 999999;
    channel->RaiseEvent(0);
    EXPECT_EQ(m_power->iconImage->sprite, "Art/Cue/cue_icon_classic")
        << "an unknown skin shows the default cue";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "the catalogue's one warning";
}

TEST_F(ShotControlsTest, DraggingPastTheRimKeepsTheMarkerOnItAndReportsAUnitPoint) {
    OpenPad();
    EXPECT_EQ(m_sound.clicks, 1) << "the pad button clicks";
    // The drag starts on the marker at rest, which sits the bias above the pad's own position.
    const glm::vec2 ball = At(*m_pad) + glm::vec2(0, 20);
    // Both drags end well past the 310 rim: the first is 520 units long, the second about 673. The
    // hit point must keep the drag's direction, about (-0.67, -0.74) for the second, and be cut to
    // length 1.
    for (glm::vec2 to : {glm::vec2(520, 0), glm::vec2(-450, -500)}) {
        SCOPED_TRACE(testing::Message() << "to " << to.x << ", " << to.y);
        // Puts the marker back where the next drag starts. The reset raises an event of its own,
        // so the points are cleared after it and not before.
        m_pad->ResetPoint();
        points.clear();
        m_script->Clear();
        m_script->Drag(0, Px(ball), Px(ball + to), 0.5);
        Play();
        ASSERT_FALSE(points.empty());
        const glm::vec3 last = points.back();
        EXPECT_NEAR(glm::length(glm::vec2(last)), 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(last.z, 0.0f);
        const glm::vec2 dir = glm::normalize(to);
        EXPECT_NEAR(last.x, dir.x, 0.02f);
        EXPECT_NEAR(last.y, dir.y, 0.02f);
        // The rim is a circle round the bias, not round the pad's position, so the bias comes off
        // first.
        EXPECT_NEAR(glm::length(Marker() - m_pad->bias), 310.0f, 1e-3f) << "on the rim";
        EXPECT_EQ(m_pad->GetPoint(), glm::vec2(last));
        EXPECT_TRUE(m_controls->PadPanel()->ActiveSelf()) << "a drag's release is not a tap";
    }
}

TEST_F(ShotControlsTest, ATapMovesTheMarkerThereAndKeepsTheHitPointOnTheBall) {
    OpenPad();
    struct Case {
        glm::vec2 d;
        glm::vec2 point;
        glm::ivec2 screen;
    };
    // 330 units is past the 310 rim but inside the 1.095 radii that still count as the pad; the pad
    // measures canvas units, so a screen of twice the pixels changes nothing.
    const Case cases[] = {{{155, 0}, {0.5f, 0}, {540, 1170}},
                          {{330, 0}, {1, 0}, {540, 1170}},
                          {{0, -330}, {0, -1}, {1080, 2340}},
                          {{-155, 0}, {-0.5f, 0}, {1080, 2340}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tap at " << c.d.x << ", " << c.d.y << " on " << c.screen.x);
        // Set before the tap is written, because Px converts with the canvas's size at that
        // moment.
        m_canvas->SetScreenSize(c.screen.x, c.screen.y);
        m_script->Clear();
        m_script->Tap(0, Px(At(*m_pad) + c.d));
        Play();
        ASSERT_FALSE(points.empty());
        // The point is the distance over 310: 155 gives 0.5, while 330 gives about 1.06 and is cut
        // to 1. The marker is not cut on a tap and goes the full 330, unlike after a drag.
        EXPECT_NEAR(points.back().x, c.point.x, 1e-4f);
        EXPECT_NEAR(points.back().y, c.point.y, 1e-4f);
        EXPECT_NEAR(Marker().x, c.d.x + 0, 0.01f) << "the marker goes where the pad was touched";
        EXPECT_NEAR(Marker().y, c.d.y + 20, 0.01f);
        EXPECT_FALSE(m_pad->isClick);
    }
    // The marker on the pad button shows the last point; the panel's close button shuts it.
    EXPECT_NEAR(m_controls->padButtonPoint->AnchoredPosition().x, -0.5f * m_controls->padButtonPointRange,
                1e-3f);
    // Compared with the count so far, since opening the pad has already clicked.
    const int clicks = m_sound.clicks;
    m_script->Clear();
    m_script->Tap(0, Px(At(*m_controls->PadPanel()->GetComponentInChildren<engine::ui::Button>())));
    Play();
    EXPECT_FALSE(m_controls->PadPanel()->ActiveSelf());
    EXPECT_EQ(m_sound.clicks, clicks + 1);
}

TEST_F(ShotControlsTest, ATapFarOutsideThePadClosesItsPanelWithAClick) {
    OpenPad();
    // A point other than zero, so that a close which reset the pad would show in GetPoint below.
    m_pad->SetPoint({0.5f, 0.5f});
    points.clear();
    testsupport::LogCapture log;
    m_script->Tap(0, Px(At(*m_pad) + glm::vec2(0, -1120)));
    Play();
    EXPECT_FALSE(m_controls->PadPanel()->ActiveSelf());
    EXPECT_EQ(m_sound.clicks, 2) << "opened and closed";
    EXPECT_TRUE(points.empty()) << "the hit point is kept";
    // The rate is the squared distance in radii, so the tap at 1120 / 310 = 3.61 radii logs 13.05,
    // far beyond the 1.095 radii that still count as the pad.
    EXPECT_EQ(m_pad->GetPoint(), glm::vec2(0.5f, 0.5f));
    // (1120 / 310)^2
    EXPECT_TRUE(log.Contains("Out Range Close By Rate13.05")) << "the log names the rate";
}

TEST_F(ShotControlsTest, TheRotationTicksAtMostOnceATenthOfASecondAndOnlyAfterTenPixels) {
    struct Case {
        const char* name;
        float pixelsPerMove;
        int moves;
        double interval;
        int fewest;
        int most;
    };
    // The bounds follow from whichever limit is slower. The slow drag has 120 frames and needs 9
    // for a tick, so at most 13. The fast one lasts 1 s, so at most 10. The last lasts 90 / 180 =
    // 0.5 s, so at most 5; were each move counted as a whole frame, it would seem to last 1.5 s
    // and could tick 15 times.
    const Case cases[] = {
        // 1.2 px a frame: each tick waits for its 10 pixels (9 frames).
        {"slow", 1.2f, 120, 1.0 / 60.0, 11, 13},
        // 20 px a frame: the pixels are there at once, each tick waits for its tenth of a second.
        {"fast", 20.0f, 60, 1.0 / 60.0, 8, 10},
        // Three mouse moves a frame do not make the frames' time count three times.
        {"many moves a frame", 20.0f, 90, 1.0 / 180.0, 4, 5},
    };
    const glm::vec2 strip = At(*m_rotate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_sound.ticks = 0;
        turns.clear();
        const float length = c.pixelsPerMove * static_cast<float>(c.moves);
        // Pressed near the strip's left end; the drag may run on past the screen's edge.
        const glm::vec2 from = Px(strip) - glm::vec2(120, 0);
        m_script->Clear();
        m_script->Drag(0, from, from + glm::vec2(length, 0), c.interval * c.moves, true, c.interval);
        Play();
        EXPECT_GE(m_sound.ticks, c.fewest);
        EXPECT_LE(m_sound.ticks, c.most);
        ASSERT_FALSE(turns.empty());
        // Each recorded turn is the size of a single move, so moves that fall in the same frame
        // are reported one by one and not added up.
        for (float turn : turns)
            EXPECT_NEAR(turn, -c.pixelsPerMove, 1e-3f) << "the cue hears the negated pixels";
        // The offset is the whole path over 500 and is not wrapped: -144 / 500 = -0.288 for the
        // slow drag, -1200 / 500 = -2.4 for the fast one.
        EXPECT_NEAR(m_rotate->offset.x, -length / 500.0f, 0.03f) << "the ticks scroll with the finger";
        // The offset carries over from one drag to the next, so it goes back to zero for the next
        // case.
        m_rotate->offset = {0, 0};
    }
}

TEST_F(ShotControlsTest, TheStripIgnoresDragsOutsideThePlayersTimeAndOnAScreenWithNoWidth) {
    struct NoWidth : engine::ui::Screen {
        glm::ivec2 Size() const override { return {0, 0}; }
    } noWidth;
    const glm::vec2 from = Px(At(*m_rotate)) - glm::vec2(100, 0);
    m_flow.playerTime = false;
    m_script->Drag(0, from, from + glm::vec2(200, 0), 0.5);
    Play();
    EXPECT_TRUE(turns.empty());
    EXPECT_EQ(m_sound.ticks, 0);

    m_flow.playerTime = true;
    // The player's time is back on, so the missing width alone must stop the turns now. The
    // installed screen is a local of this test and has to be taken out again before the test
    // returns.
    engine::ui::Screen::Install(&noWidth);
    testsupport::LogCapture log;
    m_script->Clear();
    m_script->Drag(0, from, from + glm::vec2(200, 0), 0.5);
    Play();
    engine::ui::Screen::Install(nullptr);
    EXPECT_TRUE(turns.empty());
    // The drag makes many moves, yet the warning must come once for all of them and not once a
    // move.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "one warning for the drag";
}

TEST_F(ShotControlsTest, TheControlsDrawOverTheTableInTheirArt) {
    // The target has to match the canvas's screen size, because the pixel helper reads it at the
    // coordinates that Px returns.
    auto target = engine::render::OffscreenTarget::Create(540, 1170);
    ASSERT_TRUE(target) << target.ErrorMessage();
    engine::render::TextureCache textures(target.Value()->Native(), engine::Resources::Root());
    engine::render::FontCache fonts(target.Value()->Native());
    auto draw = [&](const char* name) {
        engine::render::Renderer renderer(target.Value()->Native());
        renderer.Clear(*engine::render::Color::FromHex("#0d2a3f"));
        // The table goes first and the canvases over it, so the checks below see the controls
        // blended with what lies under them.
        testsupport::DrawTableSketch(renderer, textures, testsupport::SketchCamera(), 1.0f, 0.3f, 0.0f);
        engine::ui::DrawCanvases(renderer, textures, fonts);
        // The pictures are written only when this variable names a directory; without it the pixel
        // checks alone decide the test.
        if (const char* artefacts = std::getenv("BILLIARDS_TEST_ARTIFACTS")) {
            std::filesystem::create_directories(artefacts);
            EXPECT_TRUE(target.Value()->SavePng(std::filesystem::path(artefacts) / name));
        }
    };
    auto pixel = [&](glm::vec2 canvasPoint) {
        const glm::vec2 px = Px(canvasPoint);
        return target.Value()->Pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    };
    // The player's cue is a store cue.
    engine::GameObject::Create("SkinBuffer")->AddComponent<game::SkinBuffer>();
    game::ApplicationModel::CurrentCueSkinId = 2000;
    m_power->OnCueSkinChange(2000);
    Frames(1);
    draw("shot_controls_rest.png");
    EXPECT_GT(pixel(At(*m_power) + glm::vec2(0, -200)).b, 0.15f) << "at rest the bar shows no fill";
    // Power pulled to 64 %, a little spin set.
    Slider().SetValue(0.64f);
    m_pad->SetPoint({0.3f, -0.4f});
    // SetPoint raises no event, so the controls are told of the point by hand to bring the small
    // marker on the pad button along.
    m_controls->OnPointChange({0.3f, -0.4f, 0.0f});
    Frames(10);
    draw("shot_controls.png");
    const glm::vec2 bar = At(*m_power);
    const engine::render::Color fill = pixel(bar + glm::vec2(0, -200));
    EXPECT_GT(fill.r, 0.85f) << "the orange fill in the lower part of the bar";
    EXPECT_LT(fill.b, 0.4f);
    const engine::render::Color empty = pixel(bar + glm::vec2(0, 300));
    EXPECT_LT(empty.r, 0.3f) << "the dark track above the fill";
    const engine::render::Color strip = pixel(At(*m_rotate) + glm::vec2(0, 40));
    EXPECT_LT(strip.r, 0.25f) << "the dark strip at the bottom";

    OpenPad();
    draw("shot_controls_pad.png");
    const engine::render::Color ball = pixel(At(*m_pad) + glm::vec2(-150, 150));
    EXPECT_GT(ball.r, 0.8f) << "the big white cue ball of the pad";
    EXPECT_GT(ball.b, 0.8f);
    // The marker's centre for the point (0.3, -0.4): 93 across and -124 + 20 = -104 up from the
    // pad's position.
    const engine::render::Color marker = pixel(At(*m_pad) + glm::vec2(0.3f * 310, -0.4f * 310 + 20));
    EXPECT_GT(marker.r, 0.7f) << "the red marker at the hit point";
    EXPECT_LT(marker.g, 0.4f);
    const engine::render::Color dimmed = pixel({-400, -600});
    // Measured against the sketch's own cloth colour, so the check holds if that colour changes:
    // the panel must take away more than 40 % of its green.
    EXPECT_LT(dimmed.g, testsupport::SketchCloth().g * 0.6f) << "the table is dimmed under the panel";
}

} // namespace
