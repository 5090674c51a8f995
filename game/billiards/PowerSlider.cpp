/*
 * Turns a drag on the neighbouring slider into cue power and a release into a shot. A press arms
 * the component, the slider's value changes pass through OnValueChange to the label, the bar and
 * the power channel, and the release hands the value to ShotFlow before springing the slider back.
 * Update scrolls the bar at the rate the last value change left behind. OnEnable resets all of
 * this and subscribes to skin changes, and OnDisable unsubscribes.
 */
#include "game/billiards/PowerSlider.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/billiards/ShotFlow.h"
#include "game/billiards/SkinBuffer.h"
#include "game/foundation/model/ApplicationModel.h"

#include <cmath>
#include <optional>
#include <string>

namespace game {

engine::ui::Slider* PowerSlider::GetSlider() const {
    return GetGameObject().GetComponent<engine::ui::Slider>();
}

void PowerSlider::OnPointerDown(engine::ui::PointerEventData&) {
    // A press outside the player's time leaves isPointDown false, so its release neither shoots
    // nor springs back.
    if (!ShotFlow::Instance().IsPlayerTime())
        return;
    isPointDown = true;
    // A spring-back still running would pull the value down under the finger.
    if (engine::ui::Slider* slider = GetSlider())
        engine::Tweens::Kill(*slider);
}

void PowerSlider::OnPointerUp(engine::ui::PointerEventData&) {
    engine::ui::Slider* slider = GetSlider();
    if (isPointDown && slider != nullptr && slider->Value() > 0.0f) {
        // Read before the tween starts to lower it. The state is tested again because it may have
        // changed during the drag. The test is strict: a release at exactly 0.03 only springs
        // back.
        const float value = slider->Value();
        if (ShotFlow::Instance().IsPlayerTime() && value > kShotThreshold)
            ShotFlow::Instance().StepStart(value);
        // The value changes of the spring-back still reach the cue, which ignores them once it strikes.
        engine::Ref<engine::ui::Slider> target(slider);
        engine::Tweens::To<float>(
            engine::Ref<engine::Object>(slider),
            [target] {
                engine::ui::Slider* s = target.Get();
                return s != nullptr ? s->Value() : 0.0f;
            },
            [target](float v) {
                if (engine::ui::Slider* s = target.Get())
                    s->SetValue(v);
            },
            0.0f, kSpringBackSeconds);
    }
    isPointDown = false;
}

void PowerSlider::OnValueChange(float rate) {
    // Truncated, so the bar reads 99 until it is full.
    if (engine::ui::Label* label = rateText.Get())
        label->SetText(std::to_string(static_cast<int>(rate * 100.0f)));
    if (engine::ui::Image* fill = fillVelImage.Get())
        fill->fillAmount = rate;
    // Full power scrolls 0.3 heights a second, half power 0.15.
    rateVel = rate * 0.3f;
    if (powerValueChangeSO != nullptr)
        powerValueChangeSO->RaiseEvent(rate);
}

void PowerSlider::OnStateChange(int state) {
    if (engine::ui::Slider* slider = GetSlider())
        slider->interactable = state == static_cast<int>(GameState::Player);
}

void PowerSlider::OnCueSkinChange(int) {
    ShowCurrentIcon();
}

void PowerSlider::InitStatus() {
    if (engine::ui::Slider* slider = GetSlider())
        slider->SetValue(0.0f);
}

void PowerSlider::ShowCurrentIcon() {
    engine::ui::Image* icon = iconImage.Get();
    SkinBuffer* buffer = SkinBuffer::Instance();
    if (icon == nullptr || buffer == nullptr)
        return;
    // An unknown id shows the catalogue's default cue.
    CueSkinDataSet& catalogue = cueSkinDataSet != nullptr ? *cueSkinDataSet : CueSkinDataSet::Get();
    CueSkinData data;
    (void)catalogue.TryGetData(ApplicationModel::GetCurrentCueSkinId(), data);
    // Without a sprite for the id, the icon keeps the picture it had.
    if (const std::optional<CueSkinSprite> sprite = buffer->GetCueSkinSprite(data.id))
        icon->sprite = sprite->path;
}

void PowerSlider::OnEnable() {
    ShowCurrentIcon();
    rateVel = 0.0f;
    if (engine::ui::Image* fill = fillVelImage.Get())
        fill->textureOffset = {0.0f, 0.0f};
    InitStatus();
    // Applies the state already in force, without waiting for the next change.
    OnStateChange(static_cast<int>(ShotFlow::Instance().CurrentState()));
    if (cueSkinChangeSO != nullptr && m_cueSkinListener == 0)
        m_cueSkinListener = cueSkinChangeSO->OnEventRaised.Add([this](int id) { OnCueSkinChange(id); }, this);
}

void PowerSlider::OnDisable() {
    if (cueSkinChangeSO != nullptr && m_cueSkinListener != 0)
        cueSkinChangeSO->OnEventRaised.Remove(m_cueSkinListener);
    // Zero marks "not subscribed", which lets the next OnEnable add the listener again.
    m_cueSkinListener = 0;
}

void PowerSlider::Update() {
    engine::ui::Image* fill = fillVelImage.Get();
    if (fill == nullptr)
        return;
    fill->textureOffset += glm::vec2(0.0f, -1.0f) * rateVel * engine::Time::DeltaTime();
    // The picture wraps every whole height; keeping the offset small keeps it precise over a long game.
    glm::vec2 wrapped = fill->textureOffset;
    // Subtracting the floor also brings negative offsets into 0..1: -0.25 - (-1) = 0.75.
    wrapped.y -= std::floor(wrapped.y);
    fill->textureOffset = wrapped;
}

} // namespace game
