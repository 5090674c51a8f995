/*
 * Runs a scripted list of shots as a small state machine that `Update` steps once per frame. A
 * shot goes from `WaitTurn`, through `Holding` if the ball is to be moved, to `WaitShot`; the game
 * flow's shot report brings it back to `WaitTurn`, and the run result ends it in `Done`. `m_next`
 * is the line to play next and moves on only when a line is used or skipped. Gestures are queued
 * on `m_pointer`, and no stage advances in `Update` until the queued gesture has finished.
 */
#include "game/screens/ShotPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/Slider.h"
#include "game/billiards/Billard.h"
#include "game/billiards/CueController.h"
#include "game/billiards/DragHitPoint.h"
#include "game/billiards/PowerSlider.h"
#include "game/billiards/ShotControls.h"
#include "game/levels/GameManager.h"
#include "game/levels/PropManager.h"
#include "game/screens/InGame.h"
#include "game/screens/UIManager.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace game {

namespace {

constexpr std::int32_t kHoldProp = 100;
// A few frames between the steps of a shot, as a hand would leave them.
constexpr double kStep = 0.1;
// How long a finger rests on a tap: the press and the release fall in different frames.
constexpr double kTapHold = 0.05;

using engine::ui::PixelOf;
using engine::ui::SliderPixel;

/// The shot controls of the table screen on show, or null.
ShotControls* ShownControls() {
    UIManager* screens = UIManager::Instance();
    if (screens == nullptr)
        return nullptr;
    // The whole stack is searched, not just its top, so a popup lying over the table screen does
    // not hide it from this lookup.
    for (UIBase* screen : screens->Stack())
        if (auto* inGame = dynamic_cast<InGame*>(screen))
            return inGame->GetGameObject().GetComponentInChildren<ShotControls>(true);
    return nullptr;
}

/// The table screen's bars have come back for the turn (true when no table screen shows).
bool ControlsSettled() {
    UIManager* screens = UIManager::Instance();
    if (screens == nullptr)
        return true;
    for (UIBase* screen : screens->Stack())
        if (auto* inGame = dynamic_cast<InGame*>(screen))
            return inGame->BarsSettled();
    return true;
}

} // namespace

void ShotPlayer::Start() {
    GameManager* flow = GameManager::Instance();
    // Without a flow no result could ever arrive, so the run ends here and `finished` is still
    // called; otherwise whoever waits for it would wait for good.
    if (flow == nullptr || pointers == nullptr) {
        engine::Log::Error("The shot list cannot play: the scene has no game flow or no pointer");
        m_stage = Stage::Done;
        if (finished)
            finished();
        return;
    }
    m_pointer = std::make_unique<engine::ui::ScriptedPointer>(*pointers);
    // The callbacks are stored in the game manager, outside this component, so they reach it
    // through a `Ref` that may have become empty.
    engine::Ref<ShotPlayer> self = this;
    flow->onShotReport = [self](const std::vector<int>& potted, int shotsLeft) {
        ShotPlayer* player = self.Get();
        if (player == nullptr)
            return;
        // The number is raised before it is used, so the first report is shot 1.
        if (player->output)
            player->output(ShotReport::Shot(++player->m_shotNumber, potted, shotsLeft));
        // Only a shot being waited for reopens the turn; a report that arrives in `Done` does not
        // start the player again.
        if (player->m_stage == Stage::WaitShot)
            player->m_stage = Stage::WaitTurn;
    };
    flow->onRunResult = [self](bool success) {
        ShotPlayer* player = self.Get();
        GameManager* manager = GameManager::Instance();
        // The `Done` check lets a run report one result only, even if the flow sends a second one.
        if (player == nullptr || manager == nullptr || player->m_stage == Stage::Done)
            return;
        // A rating of 4 or more is reported as 3 stars with the crown, a rating of 2 as 2 stars
        // without it, and a failed run as 0 stars.
        const int rating = success ? manager->GetCurrentLevelStar() : 0;
        const bool crown = rating >= 4;
        if (player->output)
            player->output(ShotReport::Result(success, crown ? 3 : rating, crown));
        player->m_stage = Stage::Done;
        if (player->finished)
            player->finished();
    };
}

// Takes the hand off the engine and empties both flow callbacks, so the manager keeps no listener
// of a destroyed player.
void ShotPlayer::OnDestroy() {
    if (m_pointer)
        m_pointer->Detach();
    if (GameManager* flow = GameManager::Instance()) {
        flow->onShotReport = {};
        flow->onRunResult = {};
    }
}

// `fill` runs before this returns, so a caller's lambda may capture its locals by reference. The
// old gesture is cleared first, and the hand is attached once the new one is complete.
void ShotPlayer::play(std::function<void(engine::ui::ScriptedPointer&)> fill) {
    m_pointer->Clear();
    fill(*m_pointer);
    m_pointer->Attach(engine::Engine::Current());
}

// The offer is recognised by the name of the top screen's object, so renaming that object would
// leave the offer unanswered. The flow must also still be in `Moving`.
bool ShotPlayer::revivePending() const {
    UIManager* screens = UIManager::Instance();
    GameManager* flow = GameManager::Instance();
    if (screens == nullptr || flow == nullptr || flow->State() != GameState::Moving)
        return false;
    UIBase* top = screens->Top();
    return top != nullptr && top->GetGameObject().Name() == "Revive";
}

void ShotPlayer::Update() {
    if (m_stage == Stage::Done || m_stage == Stage::Result)
        return;
    if (m_pointer && !m_pointer->Done())
        return; // the hand is still moving
    // Counted only after the gesture has ended: with 2, two updates pass idle and the third one
    // looks at the stage.
    if (m_waitFrames > 0) {
        --m_waitFrames;
        return;
    }
    GameManager* flow = GameManager::Instance();
    CueController* cue = CueController::Instance();
    if (flow == nullptr || cue == nullptr)
        return;

    switch (m_stage) {
    case Stage::WaitTurn:
    case Stage::WaitShot:
        // Checked before the turn conditions and in both waiting stages, because the offer comes
        // up while the flow is in `Moving`, not on the player's turn.
        if (revivePending()) {
            answerRevive();
            return;
        }
        if (m_stage == Stage::WaitShot || !flow->IsPlayerTime() || !cue->canRotate || !ControlsSettled())
            return;
        // A revive line only makes sense as an answer to an offer. Reached on a normal turn, it is
        // skipped, with its number counted from 1 in the log.
        while (m_next < script.lines.size() && script.lines[m_next].revive) {
            engine::Log::Warning("Shot list line {}: a revive line while shots are left is skipped",
                                 m_next + 1);
            ++m_next;
        }
        if (m_next >= script.lines.size()) {
            giveUp();
            return;
        }
        beginShot(script.lines[m_next]);
        return;
    case Stage::Holding:
        // The held ball is down again once the cue has come back to it.
        if (flow->IsPlayerTime() && cue->canRotate)
            aimAndShoot(script.lines[m_next]);
        return;
    case Stage::Aiming:
    case Stage::Shooting:
    case Stage::Result:
    case Stage::Done:
        return;
    }
}

// Leaves `m_next` on this line when the ball is dragged, since `Holding` reads the same line again
// to aim; `aimAndShoot` is what moves on.
void ShotPlayer::beginShot(const ScriptedShot& shot) {
    CueController* cue = CueController::Instance();
    if (!shot.hold) {
        aimAndShoot(shot);
        return;
    }
    PropManager* props = PropManager::Instance();
    // A Hold prop already in use is not used a second time. Whether it took effect is checked
    // again below, and on failure the shot is played from where the ball lies.
    if (props != nullptr && !props->IsPropInUse(kHoldProp))
        props->UseProp(kHoldProp);
    Billard* white = cue->whiteBillard.Get();
    const engine::render::Camera* view = cue->ViewCamera();
    if (props == nullptr || !props->IsPropInUse(kHoldProp) || white == nullptr || view == nullptr) {
        engine::Log::Error("Shot list line {}: the Hold prop cannot be used here; the ball stays",
                           m_next + 1);
        aimAndShoot(shot);
        return;
    }
    const glm::vec2 from = view->WorldToScreen(white->GetTransform().Position());
    // The script's second hold coordinate is the table's z, so a hold of (1, 2) becomes the world
    // point (1, 0, 2).
    const glm::vec2 to = view->WorldToScreen(glm::vec3(shot.hold->x, 0.0f, shot.hold->y));
    play([from, to](engine::ui::ScriptedPointer& hand) { hand.Drag(0.0, from, to, 0.4); });
    m_stage = Stage::Holding;
    m_waitFrames = 2;
}

void ShotPlayer::aimAndShoot(const ScriptedShot& shot) {
    CueController* cue = CueController::Instance();
    ShotControls* controls = ShownControls();
    PowerSlider* power = controls != nullptr ? controls->Power() : nullptr;
    DragHitPoint* pad = controls != nullptr ? controls->HitPoint() : nullptr;
    engine::ui::Slider* slider = power != nullptr ? power->GetSlider() : nullptr;
    if (controls == nullptr || slider == nullptr || pad == nullptr) {
        engine::Log::Error("The shot list cannot play: the table screen shows no shot controls");
        giveUp();
        return;
    }
    // From here the line counts as used. `shot` still refers to its element in the list, which
    // does not change.
    ++m_next;
    // The cue turned to the yaw, as a finished turn leaves it.
    const float yaw = glm::radians(shot.yaw);
    const glm::vec3 at = cue->GetTransform().Position();
    // Yaw 0 looks along +z and yaw 90 along +x: sin 90° = 1 and cos 90° = 0 give a target one unit
    // to the right of the cue in x.
    cue->LookAt(at + glm::vec3(std::sin(yaw), 0.0f, std::cos(yaw)));
    cue->TutorialUpdate();

    std::optional<glm::vec2> button;
    // The opening tap is made only when the pad's panel exists and is hidden; otherwise the
    // gesture starts on the pad itself.
    if (engine::GameObject* panel = controls->PadPanel(); panel != nullptr && !panel->ActiveInHierarchy())
        if (engine::ui::Button* open = controls->padButton.Get())
            if (const auto* node = open->GetGameObject().GetComponent<engine::ui::RectNode>())
                button = PixelOf(*node, node->LocalRect().Center());
    const auto* padNode = pad->GetGameObject().GetComponent<engine::ui::RectNode>();
    // The script's hit is a fraction of the pad's range: a hit of (0.5, 0) with a range of 80
    // lands 40 points right of the node's origin.
    const std::optional<glm::vec2> hit =
        padNode != nullptr ? PixelOf(*padNode, shot.hit * pad->range) : std::nullopt;
    // The panel covers the table screen: a tap well outside the ball closes it again, as a player does.
    const std::optional<glm::vec2> close =
        padNode != nullptr ? PixelOf(*padNode, {0.0f, -2.0f * pad->range}) : std::nullopt;
    const std::optional<glm::vec2> low = SliderPixel(*slider, 0.0f);
    const std::optional<glm::vec2> high = SliderPixel(*slider, shot.power);
    // All four points are checked before the gesture is built, so the hand never plays half a
    // shot. A missing `button` is allowed.
    if (!hit || !close || !low || !high) {
        engine::Log::Error("The shot list cannot play: the shot controls are not on a canvas");
        giveUp();
        return;
    }
    // With the opening tap, the taps start at 0, 0.1 and 0.2 s and the power drag at 0.3 s;
    // without it everything comes 0.1 s earlier. Each tap rests 0.05 s, so it is released before
    // the next one begins.
    play([&](engine::ui::ScriptedPointer& hand) {
        double t = 0.0;
        if (button) {
            hand.Tap(t, *button, kTapHold);
            t += kStep;
        }
        hand.Tap(t, *hit, kTapHold);
        t += kStep;
        hand.Tap(t, *close, kTapHold);
        t += kStep;
        hand.Drag(t, *low, *high, 0.3);
    });
    m_stage = Stage::WaitShot;
}

// Takes the offer only if the next line is a revive line, and uses that line up. Any other line,
// or the end of the list, declines.
void ShotPlayer::answerRevive() {
    GameManager* flow = GameManager::Instance();
    const bool take = m_next < script.lines.size() && script.lines[m_next].revive;
    if (take)
        ++m_next;
    // The offer's screen is popped by hand because the answer goes straight to the game flow, not
    // through a button on that screen.
    if (UIManager* screens = UIManager::Instance())
        screens->PopUI();
    if (take)
        flow->GameRevive();
    else
        flow->GameFailed();
    m_stage = Stage::WaitTurn;
}

// Fails the level instead of setting `Done` here, so the result line and `finished` come through
// the same `onRunResult` path as in a played-out run.
void ShotPlayer::giveUp() {
    if (GameManager* flow = GameManager::Instance())
        flow->GameFailed();
}

} // namespace game
