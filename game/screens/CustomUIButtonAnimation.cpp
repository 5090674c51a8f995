/*
 * Scales a button's transform in answer to presses, and lets the breathing variant pulse it
 * between presses. A press shrinks it; lifting or sliding off both go through Release, whose tween
 * ends in OnReleased, the hook where the breathing variant starts its pulse again. A new scale
 * tween is started after KillScale or from the end of the one before, so two do not pull at the
 * same transform.
 */
#include "game/screens/CustomUIButtonAnimation.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {

constexpr float kBreathPeak = 1.1f;
constexpr float kBreathLeadIn = 0.375f;

} // namespace

void CustomUIButtonAnimation::Awake() {
    button = GetGameObject().GetComponent<engine::ui::Button>();
    if (!scaleTrans)
        SetEnabled(false);
}

void CustomUIButtonAnimation::OnEnable() {
    // A press cut short by disabling is forgotten here; otherwise the next press would be ignored
    // as already down.
    isDownStatus = false;
    if (!enableFixScale || !scaleTrans)
        return;
    KillScale();
    Scaled()->SetLocalScale(glm::vec3(normalScale));
}

engine::Transform* CustomUIButtonAnimation::Scaled() const {
    return scaleTrans ? &scaleTrans->GetTransform() : nullptr;
}

void CustomUIButtonAnimation::KillScale() {
    if (scaleTrans)
        engine::Tweens::Kill(*Scaled());
}

void CustomUIButtonAnimation::OnPointerDown(engine::ui::PointerEventData& /*data*/) {
    if (isDownStatus || !IsActiveAndEnabled() || !scaleTrans)
        return;
    if (button && !button->IsInteractable())
        return;
    isDownStatus = true;
    KillScale();
    engine::Tweens::Scale(*Scaled(), downScale, duration).SetEase(engine::Ease::OutCirc);
}

void CustomUIButtonAnimation::OnPointerUp(engine::ui::PointerEventData& /*data*/) {
    Release();
}

void CustomUIButtonAnimation::OnPointerEnter(engine::ui::PointerEventData& /*data*/) {}

void CustomUIButtonAnimation::OnPointerExit(engine::ui::PointerEventData& /*data*/) {
    Release();
}

void CustomUIButtonAnimation::Release() {
    // A pointer that slides off and is then lifted calls this twice; the flag lets the first call
    // alone start the tween.
    if (!isDownStatus || !scaleTrans)
        return;
    isDownStatus = false;
    KillScale();
    engine::Ref<CustomUIButtonAnimation> self(this);
    engine::Tweens::Scale(*Scaled(), normalScale, duration).OnComplete([self] {
        if (self)
            self->OnReleased();
    });
}

void CustomUIBreathButtonAnimation::OnEnable() {
    if (!isBreathStatus || !scaleTrans) {
        CustomUIButtonAnimation::OnEnable();
        return;
    }
    isDownStatus = false;
    KillScale();
    // With breathing on, the scale is reset whatever enableFixScale says, so the lead-in starts
    // from the normal size.
    Scaled()->SetLocalScale(glm::vec3(normalScale));
    LeadIn(breathDelay);
}

void CustomUIBreathButtonAnimation::OnDisable() {
    if (isBreathStatus)
        KillScale();
}

void CustomUIBreathButtonAnimation::OnReleased() {
    if (isBreathStatus)
        StartFromCurrent();
}

void CustomUIBreathButtonAnimation::SetBreath(bool status) {
    if (status == isBreathStatus)
        return;
    isBreathStatus = status;
    if (!IsActiveAndEnabled() || !scaleTrans)
        return;
    if (status) {
        StartFromCurrent();
        return;
    }
    KillScale();
    engine::Tweens::Scale(*Scaled(), 1.0f, duration * 0.5f);
}

void CustomUIBreathButtonAnimation::StartFromCurrent() {
    KillScale();
    LeadIn(0.0f);
}

void CustomUIBreathButtonAnimation::LeadIn(float delay) {
    engine::Ref<CustomUIBreathButtonAnimation> self(this);
    // With the default breathDuration of 0.4 s the lead-in takes 0.4 * 0.375 = 0.15 s, as long as
    // the default press.
    engine::Tween lead = engine::Tweens::Scale(*Scaled(), downScale, breathDuration * kBreathLeadIn);
    if (delay > 0.0f)
        lead.SetDelay(delay);
    lead.OnComplete([self] {
        if (self)
            self->Loop();
    });
}

void CustomUIBreathButtonAnimation::Loop() {
    if (!scaleTrans)
        return;
    // The loop swings between its starting scale and the peak, so the start is pinned to
    // downScale: 0.9 to 1.1 and back by default.
    Scaled()->SetLocalScale(glm::vec3(downScale));
    engine::Tweens::Scale(*Scaled(), kBreathPeak, breathDuration).SetLoops(-1, engine::LoopType::Yoyo);
}

} // namespace game
