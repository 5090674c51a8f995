/*
 * Places the cue behind the ball, follows the power and hit-point controls, and plays the strike.
 * getCueStrikePos turns a hit point and a pull-back into a local position that the aiming,
 * slide-in and strike steps share. CueShrike locks aiming and starts the animation, which computes
 * the physics first, slides the cue to the ball, hands the result to the callback, then recoils,
 * fades and recycles the view.
 */
#include "game/billiards/CueController.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardSound.h"
#include "game/billiards/GamePhysics.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

// The hit point is scaled by 0.6 and the pull-back by ten radii. For a centre hit z is -R at value
// 0 and -11R at value 1, plus cueBias.z. The root follows the ball's curve so that off-centre hits
// start nearer; it needs p no longer than about 1.75, or its argument turns negative.
glm::vec3 CueController::getCueStrikePos(glm::vec2 p, float value) const {
    const float R = GamePhysics::R();
    const glm::vec2 q = 0.6f * p;
    return {q.x * R + cueBias.x, q.y * R + cueBias.y,
            (-10.0f * value - std::sqrt(1.0f - 0.9f * (q.x * q.x + q.y * q.y))) * R + cueBias.z};
}

void CueController::freshCuePosition(glm::vec2 p, float value) {
    if (engine::GameObject* view = cueSkinParent.Get())
        view->GetTransform().SetLocalPosition(getCueStrikePos(p, value));
}

// The exponent 1.5 gives fine control at low power: a value of 0.25 adds just 0.125 of the range
// above cueMinVel. At full value a skin power of 100 gives 0.108 + 2.2 = 2.308.
float CueController::CueSpeed(float value, std::int32_t skinPower) const {
    const float v = std::clamp(value, 0.0f, 1.0f);
    return cueMinVel + std::pow(v, 1.5f) * (static_cast<float>(skinPower) * 0.00108f + 2.2f - cueMinVel);
}

BillardPhysicsData CueController::calStrikeData(glm::vec3 cueVelocity) const {
    const BillardController* balls = Balls();
    Billard* cue = balls != nullptr ? balls->GetWhitBillard() : nullptr;
    const BillardPhysics* body = cue != nullptr ? cue->physics() : nullptr;
    // Without a cue ball or its body the strike is an empty, default-made record.
    if (body == nullptr)
        return {};
    // A spin stat of 0 gives 0.5, and 100 gives 0.8.
    const float spinRate = static_cast<float>(SkinSpin()) * 0.003f + 0.5f;
    return GamePhysics::CueStrikeCal(body->position(), glm::radians(body->eulerAngles()), M, cueVelocity,
                                     0.0f, point.x, point.y, spinRate);
}

void CueController::OnPowerChange(float value) {
    // CueShrike clears canRotate, so slider changes during a shot don't move the cue.
    if (!canRotate)
        return;
    freshCuePosition(point, value);
    if (value > 0.0f)
        hideHand();
    else
        initHand();
}

void CueController::OnCuePointChange(glm::vec3 hitPoint) {
    point = {hitPoint.x, hitPoint.y};
    freshCuePosition(point, 0.0f);
}

void CueController::showCueSkin(std::function<void()> callback) {
    engine::GameObject* view = cueSkinParent.Get();
    if (view == nullptr) {
        // No view to slide: aiming still has to start.
        ShowSkinView({});
        if (callback)
            callback();
        return;
    }
    ShowSkinView({});
    engine::Transform& t = view->GetTransform();
    t.SetLocalPosition(getCueStrikePos(point, 1.0f));
    // Ends a slide still running on this transform, which would otherwise compete with the new
    // one.
    engine::Tweens::Kill(t);
    engine::Tweens::MoveLocal(t, getCueStrikePos(point, 0.0f), kSlideTime).OnComplete(std::move(callback));
}

void CueController::CueShrike(float value, StrikeCallback callback) {
    canRotate = false;
    whiteBillard.Reset();
    strikeCueSkinAnimation(point, std::clamp(value, 0.0f, 1.0f), std::move(callback));
}

void CueController::strikeCueSkinAnimation(glm::vec2 p, float value, StrikeCallback callback) {
    engine::GameObject* view = cueSkinParent.Get();
    if (view != nullptr)
        view->SetActive(true);
    // Stops running fades and makes the cue opaque, in case the strike begins while it is still
    // fading in.
    initCueSkin();
    const glm::vec3 s = getCueStrikePos(p, 0.0f);
    const float v = std::clamp(value, 0.0f, 1.0f);
    // The sine flattens the recoil towards full power: value 1 gives a pull-back of 0.6, or 7R
    // behind the centre.
    const glm::vec3 recoil = getCueStrikePos(p, std::sin(v * std::numbers::pi_v<float> / 2.0f) * 0.6f);
    const glm::vec3 cueVelocity = Towards() * CueSpeed(v, SkinPower());
    // The strike and the first-hit fix are taken now, as they stand when the cue starts to move.
    const BillardPhysicsData strike = calStrikeData(cueVelocity);
    const bool fix = needFixFirstHit;
    const glm::vec3 contact = fixedFirstHitPos;
    BillardSound::Instance().PlayCueStrike(v);
    engine::Ref<CueController> self(this);
    const std::uint32_t aim = m_aimCount;
    auto arrive = [self, aim, strike, fix, contact, recoil, callback = std::move(callback)] {
        // The callback runs before the controller is checked, since it may destroy it; self is
        // looked up afterwards.
        if (callback)
            callback(strike, fix, contact);
        CueController* controller = self.Get();
        if (controller == nullptr)
            return;
        // Delay and duration add up to 0.25 s, as long as the skin's fade-out: a 0.02 s frame
        // leaves 0.23 s of movement. The max keeps the duration from going negative after a long
        // frame.
        const float frame = engine::Engine::Current().Time().deltaTime;
        if (engine::GameObject* cueView = controller->cueSkinParent.Get())
            engine::Tweens::MoveLocal(cueView->GetTransform(), recoil, std::max(0.0f, 0.25f - frame))
                .SetEase(engine::Ease::Linear)
                .SetDelay(frame);
        controller->SetGuideVisible(false);
        controller->FadeSkinView([self, aim] {
            CueController* done = self.Get();
            // A shot that ended before the fade did has already brought the next aim on.
            if (done == nullptr || done->m_aimCount != aim)
                return;
            done->GetGameObject().SetActive(false);
            done->RecycleCueSkin();
        });
    };
    if (view == nullptr) {
        // No view to move: the strike still goes to the flow.
        arrive();
        return;
    }
    engine::Transform& t = view->GetTransform();
    engine::Tweens::Kill(t);
    // Subtracting cueBias.z closes the resting gap, and 0.015 carries the tip slightly further
    // forward.
    engine::Tweens::MoveLocal(t, {s.x, s.y, s.z - (cueBias.z - 0.015f)}, kSlideTime)
        .SetEase(engine::Ease::InCirc)
        .OnComplete(std::move(arrive));
}

} // namespace game
