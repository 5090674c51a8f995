/*
 * Turns pointer input into changes of aim or of the cue ball's place, and has the guide redrawn
 * after them. A press becomes either a ball drag or a rotation drag, a choice kept in isWhiteDrag
 * and isRotateDrag until release; a short, still rotation press becomes a tap turn that Update
 * then plays out over the following frames. Angles are measured at the cue's own position, so that
 * position has to follow the cue ball when it is put down. A held ball must go through
 * HoldWhiteUp, dragWhite and HoldWhiteDown in that order, since they share the table height saved
 * at pick-up.
 */
#include "game/billiards/CueController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardPlacement.h"
#include "game/billiards/BillardSound.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/PositionCheck.h"
#include "game/billiards/ShotFlow.h"
#include "game/billiards/TableEffects.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

std::string Text(glm::vec3 v) {
    return BillardPlacement::Fixed3(v);
}

// The signed yaw from one horizontal direction to another, degrees in (-180, 180]; 0 when either is zero.
float SignedYaw(glm::vec3 from, glm::vec3 to) {
    if (from.x * from.x + from.z * from.z <= 0.0f || to.x * to.x + to.z * to.z <= 0.0f)
        return 0.0f;
    // Yaw is 0 along +z and 90 along +x. From 170 to -170 the raw difference is -340, which the
    // fold below turns into +20.
    float a = glm::degrees(std::atan2(to.x, to.z) - std::atan2(from.x, from.z));
    if (a <= -180.0f)
        a += 360.0f;
    else if (a > 180.0f)
        a -= 360.0f;
    return a;
}

// The shortest signed turn from one yaw to another, degrees.
float ShortestTurn(float from, float to) {
    // fmod keeps the sign of its first argument, hence the shift into 0..360 before folding. From
    // 350 to 10 it gives -340, then 20; from 10 to 350 it gives 340, then -20.
    float d = std::fmod(to - from, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    return d > 180.0f ? d - 360.0f : d;
}

} // namespace

// [SECTION] Per-frame input.

bool CueController::InputGateOpen() const {
    return canRotate && ShotFlow::Instance().IsPlayerTime();
}

void CueController::Update() {
    if (!InputGateOpen()) {
        isRotateDrag = false;
        // A popup that pauses the game mid-hold must not leave the cue ball hanging in the hand.
        if (isWhiteDrag)
            HoldWhiteDown();
        return;
    }
    // Unlike the closed gate above, this leaves isWhiteDrag alone and does not put the ball down.
    // LittleRotate and TutorialDragWhite do not pass through this check.
    if (tutorialHoldsTouch) {
        isRotateDrag = false;
        return;
    }
    const float dt = engine::Engine::Current().Time().deltaTime;
    const engine::ui::PointerState pointer =
        m_events != nullptr ? m_events->Pointer() : engine::ui::PointerState{};
    // Press, hold and release are handled in this order so that a press and release reported in
    // the same frame still work as a complete tap.
    if (pointer.down)
        TouchDown(pointer.downPosition);
    if (isTapChange) {
        tapChange(dt);
        rayCastNext();
    }
    if (pointer.held) {
        if (isRotateDrag) {
            if (updateAnim(pointer.position) != 0.0f)
                rayCastNext();
        } else if (isWhiteDrag) {
            dragWhite(pointer.position);
            // Time is added after the move, so the first dragged frame has no lift and the ball
            // does not jump when picked up.
            whiteDragSpend += dt;
        }
    }
    if (pointer.up)
        TouchUp(pointer.position);
}

void CueController::TouchDown(glm::vec2 pixel) {
    // Returning before either drag flag is set means that a press beginning on a control does not
    // start a drag, even if the finger later slides onto the table.
    if (ifPointOnSomeBtn(pixel))
        return;
    downTime = engine::Engine::Current().Time().realtime;
    const glm::vec3 w = ScreenToWorld(pixel);
    // The point is put at the cue's height, so later differences from it are purely horizontal.
    downPos = {w.x, GetTransform().Position().y, w.z};
    dragPos = downPos;
    if (canHoldWhite && IsWhiteDragRange(downPos)) {
        HoldWhiteUp();
        engine::Log::Info("rayCastWhite");
        whiteDragSpend = 0.0f;
        isWhiteDrag = true;
        isRotateDrag = false;
        return;
    }
    isWhiteDrag = false;
    whiteDragSpend = 0.0f;
    isRotateDrag = true;
    // A new finger on the table takes over from a tap turn still in progress; otherwise both would
    // set the yaw.
    isTapChange = false;
}

void CueController::TouchUp(glm::vec2 pixel) {
    if (isRotateDrag) {
        isRotateDrag = false;
        const glm::vec3 u = ScreenToWorld(pixel);
        const float distance = std::hypot(u.x - downPos.x, u.z - downPos.z);
        const double held = engine::Engine::Current().Time().realtime - downTime;
        engine::Log::Info("current: {}; currentDis: {}; dt: {}", Text(u), distance, held);
        // All three conditions must hold for a tap. With the default limits, 0.2 s and 0.01 units
        // of movement is a tap, while 0.2 s and 0.08 units is a drag, whose last step is applied
        // below.
        if (held < tapTimeSensitivity && distance < tapDisSensitivity && isTapTableRange(u))
            tapMark({u.x, downPos.y, u.z});
        else
            updateAnim(pixel);
        // tapMark only schedules its turn, so after a tap this draws the guide for the present
        // yaw; Update redraws it as the turn advances.
        rayCastNext();
        return;
    }
    if (isWhiteDrag)
        HoldWhiteDown();
}

bool CueController::ifPointOnSomeBtn(glm::vec2 pixel) const {
    if (m_events == nullptr)
        return false;
    // Every object under the pixel is examined, not just the topmost, so a control covered by
    // something else still blocks the table.
    for (engine::GameObject* hit : m_events->RaycastAll(pixel)) {
        for (const auto& component : hit->Components()) {
            if (!component->IsActiveAndEnabled())
                continue;
            const char* label = nullptr;
            // The cast also accepts classes derived from Button, while the name comparisons below
            // match only the exact type.
            if (dynamic_cast<const engine::ui::Button*>(component.get()) != nullptr)
                label = "btn: ";
            else if (const std::string name = engine::TypeNameOf(typeid(*component)); name == "DragRotate")
                label = "DragRotate: ";
            else if (name == "PowerSlider")
                label = "PowerSlider: ";
            // The open hit-point pad covers the table: setting the spin there never turns the cue.
            else if (name == "DragHitPoint")
                label = "DragHitPoint: ";
            if (label != nullptr) {
                engine::Log::Info("{}{}", label, hit->Name());
                return true;
            }
        }
    }
    return false;
}

// [SECTION] Drag and tap rotation.

float CueController::updateAnim(glm::vec2 screenPosition) {
    const glm::vec3 w = ScreenToWorld(screenPosition);
    const glm::vec3 cue = GetTransform().Position();
    const glm::vec3 to{w.x, cue.y, w.z};
    float a = SignedYaw(dragPos - cue, to - cue) * angleRate;
    if (angleRate < 1.0f && targetNormal != glm::vec3(0.0f)) {
        // Aiming at a ball: the turn follows the finger's path, scaled by the ball's angular size.
        const float sign = a < 0.0f ? -1.0f : 1.0f;
        // This replaces the angle computed above and keeps only its sign, so angleRate is applied
        // once. A finger path of 0.01 with ballSlowRate 0.2 and angleRate 1/3 turns the cue 0.01 *
        // 90 * 0.2 / 3 = 0.06 degrees.
        a = sign * glm::length(to - dragPos) * 90.0f * ballSlowRate * angleRate;
    }
    // Moving the reference point makes the next call measure only the new movement.
    dragPos = to;
    Turn(a);
    return a;
}

bool CueController::isTapTableRange(glm::vec3 position) {
    return position.x > -0.5f && position.x < 0.5f && position.z > -0.9f && position.z < 0.9f;
}

void CueController::tapMark(glm::vec3 tapPoint) {
    tapStart = Yaw();
    glm::vec3 target = tapPoint;
    BillardController* balls = Balls();
    const Billard* cue = whiteBillard.Get();
    const float height = cue != nullptr ? cue->GetTransform().Position().y : tapPoint.y;
    if (Billard* ball = balls != nullptr
                            ? balls->GetHittedBillard({tapPoint.x, height, tapPoint.z}, billardTapRangeRate)
                            : nullptr) {
        // A ball near the tap replaces the tapped point, so the cue aims exactly at its centre
        // even if the finger was slightly off.
        target = ball->GetTransform().Position();
        TableEffects::Instance().PlayClickBillard(target, ball->Number());
        BillardSound::Instance().PlayClickBillard();
        engine::Log::Info("tap billard change");
    }
    float a = SignedYaw(Towards(), target - GetTransform().Position());
    engine::Log::Info("tapAngle 1 {}", a);
    if (a < -180.0f)
        a += 360.0f;
    if (a > 180.0f)
        a -= 360.0f;
    // A turn of 90 degrees takes 90 / 1500 = 0.06 s, and a half turn takes the full 0.12 s. If the
    // cue already points there, the duration is 0.
    tapDuration = std::min(std::abs(a / tapSpeed), kLongestTapTurn);
    tapSpend = 0.0f;
    // The target may leave the 0..360 range, for example 350 + 20 = 370; ShortestTurn in tapChange
    // still yields 20.
    tapTraget = tapStart + a;
    isTapChange = true;
    engine::Log::Info("tapAngle 3 {} tapDuration {}", a, tapDuration);
}

void CueController::tapChange(float dt) {
    // A zero duration skips this branch, which also keeps the division below from being by zero.
    if (tapSpend < tapDuration) {
        tapSpend += dt;
        const float f = std::clamp(tapSpend / tapDuration, 0.0f, 1.0f);
        GetTransform().SetEulerAngles({0.0f, tapStart + f * ShortestTurn(tapStart, tapTraget), 0.0f});
        return;
    }
    // Reached on the call after the time has run out; it sets the exact target yaw and ends the
    // turn.
    GetTransform().SetEulerAngles({0.0f, tapTraget, 0.0f});
    isTapChange = false;
}

// [SECTION] Fine rotation.

void CueController::LittleRotate(float moveX) {
    // The strip turns the cue only while the player may aim, as the table does.
    if (!InputGateOpen())
        return;
    const int width = engine::ui::Screen::Current().Size().x;
    if (width <= 0) {
        engine::Log::Warning("Fine rotation ignored: the screen reports a width of {} pixels", width);
        return;
    }
    // With no ball ahead a fixed quarter rate applies, otherwise the rate of the ball aimed at.
    // The normal is tested too because a touching ball also has a rate of 1.
    const float rate = angleRate >= 1.0f && targetNormal == glm::vec3(0.0f) ? 0.25f : angleRate;
    // Dividing by the width makes the same share of the screen turn the cue equally on any
    // display. A move of 72 pixels on a width of 720, at rate 0.25 and scale 20, gives 0.25 * 20 *
    // 0.15 = 0.75 degrees.
    Turn(rate * littleRoateScale * (moveX / static_cast<float>(width) * 1080.0f / 720.0f));
    rayCastNext();
    // Ends any table drag, so the same finger movement is not counted a second time.
    isRotateDrag = false;
}

// [SECTION] The hand-held cue ball.

bool CueController::IsWhiteDragRange(glm::vec3 position) const {
    const Billard* cue = whiteBillard.Get();
    if (cue == nullptr)
        return false;
    const glm::vec3 c = cue->GetTransform().Position();
    return std::hypot(position.x - c.x, position.z - c.z) < whiteDragRate * GamePhysics::R();
}

void CueController::HoldWhiteUp() {
    Billard* cue = whiteBillard.Get();
    if (cue == nullptr)
        return;
    // Has to be read before any drag lifts the ball, because dragWhite tests spots at this height
    // and HoldWhiteDown puts the ball back to it.
    m_holdHeight = cue->GetTransform().Position().y;
    // While kinematic, the ball goes where dragWhite moves it and is not pushed by contacts.
    cue->ChangeKinematic(true);
    SetGuideVisible(false);
    if (engine::GameObject* parent = cueSkinParent.Get())
        parent->SetActive(false);
    TableEffects::Instance().HandHoldStart(cue->GetTransform().Position());
}

void CueController::dragWhite(glm::vec2 screenPosition) {
    Billard* cue = whiteBillard.Get();
    BillardController* balls = Balls();
    if (cue == nullptr || balls == nullptr)
        return;
    const glm::vec3 w = ScreenToWorld(screenPosition);
    const float k = std::clamp(whiteDragSpend / kHoldLiftTime, 0.0f, 1.0f);
    // The offset grows with k: after 0.05 s k is 0.5, so the default handBias puts the ball 0.01
    // to the side and 0.06 up.
    aimWhite = {w.x + handBias.x * k, handBias.y * k, w.z + handBias.z * k};
    const BillardController::SpotView view = balls->Spots();
    BoundHit bound;
    // Only x and z come from the corrected position, so the lift survives the clamp to the table.
    if (view.bounds != nullptr && PositionCheck::IsOutTableBounds(*view.bounds, aimWhite, bound))
        aimWhite = {bound.fixed_pos.x, aimWhite.y, bound.fixed_pos.z};
    // The spot is judged where the ball will stand once dropped, not at the height of the hand.
    const glm::vec3 onTable{aimWhite.x, m_holdHeight, aimWhite.z};
    isLegal = PositionCheck::IsLegalBillard(view.Scene(), balls->IndexOf(cue), onTable);
    // On an illegal spot the ball stays at its last legal one while the hand effect below still
    // follows the finger. HoldWhiteDown relies on this: it drops the ball where it stands, without
    // a legality test.
    if (isLegal && cue->physics() != nullptr)
        cue->physics()->MoveTo(aimWhite, cue->physics()->eulerAngles());
    TableEffects::Instance().HandHold(aimWhite, isLegal);
    dragPos = {w.x, 0.0f, w.z};
}

void CueController::TutorialDragWhite(glm::vec2 screenPosition) {
    dragWhite(screenPosition);
}

void CueController::HoldWhiteDown() {
    // Cleared before the null check, so the drag ends even if the cue ball is gone.
    isWhiteDrag = false;
    Billard* cue = whiteBillard.Get();
    BillardController* balls = Balls();
    if (cue == nullptr)
        return;
    // The lift was only the hand's look: the ball lands at its table height, where it collides and the
    // guide's sweep meets it.
    glm::vec3 at = cue->GetTransform().Position();
    at.y = m_holdHeight;
    cue->InitPosition(at, true, balls != nullptr ? &balls->Random() : nullptr);
    // The cue has to move along with the ball, since drags, taps and setAngleRate measure from its
    // position.
    GetTransform().SetPosition(at);
    if (engine::GameObject* parent = cueSkinParent.Get())
        parent->SetActive(true);
    // Must follow InitPosition and precede rayCastNext: it reads the ball's new place and stores
    // the origin and reach of the sweep.
    generateNormalBillardStatus();
    rayCastNext();
    TableEffects& effects = TableEffects::Instance();
    effects.HandHold(at, true);
    engine::Ref<CueController> self(this);
    // The callback may run later, so it holds a Ref and checks it instead of capturing this. It
    // also looks again at canHoldWhite, as the permission may have ended by then, and reads the
    // ball's position afresh.
    effects.HandHoldEnd([self] {
        CueController* controller = self.Get();
        if (controller == nullptr || !controller->canHoldWhite)
            return;
        if (const Billard* ball = controller->whiteBillard.Get())
            TableEffects::Instance().HandIdle(ball->GetTransform().Position());
    });
    BillardSound::Instance().PlaySFXBallToTable();
}

Billard* CueController::rayCastHitBillard(glm::vec3 position) const {
    // A straight-down probe meets the ball on the table whose disc holds the point.
    const BillardController* balls = Balls();
    if (balls == nullptr)
        return nullptr;
    const float R = GamePhysics::R();
    for (const engine::Ref<Billard>& ref : balls->GetAllBillards()) {
        Billard* ball = ref.Get();
        // The cue ball, inactive balls and pocketed balls are passed over, so a tap can only find
        // a ball still in play.
        if (ball == nullptr || ball == whiteBillard.Get() || !ball->GetGameObject().ActiveInHierarchy() ||
            ball->PhysicsState() == BillardState::pocketed)
            continue;
        const glm::vec3 c = ball->GetTransform().Position();
        // Only the horizontal distance counts, and a point exactly on the rim is outside. Resting
        // balls do not overlap, so the first match is the only one.
        if (std::hypot(position.x - c.x, position.z - c.z) < R)
            return ball;
    }
    return nullptr;
}

} // namespace game
