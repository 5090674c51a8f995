/*
 * Drives a sliding switch whose two fills are computed from the knob's position. Init must run
 * first, since it measures the width that Set relies on; Set then tweens the knob and refills on
 * each update.
 */
#include "game/screens/SoundToggle.h"

#include "game/screens/UITweens.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"

namespace game {

void SoundToggle::readWidth() {
    if (auto* own = GetGameObject().GetComponent<engine::ui::RectNode>())
        width = own->Size().x;
    halfWidth = width * 0.5f;
}

void SoundToggle::fillFor(float knobX) {
    // With width 200, a knob at 50 gives (100 + 50) / 200 = 0.75 on and 0.25 off. A zero width
    // counts as fully off.
    const float on = width > 0.0f ? (halfWidth + knobX) / width : 0.0f;
    if (engine::ui::Image* image = enableImage.Get())
        image->fillAmount = on;
    if (engine::ui::Image* image = disableImage.Get())
        image->fillAmount = 1.0f - on;
}

void SoundToggle::Init(bool on) {
    isOn = on;
    readWidth();
    const float x = on ? changeX : -changeX;
    if (engine::ui::RectNode* knob = toggleTrans.Get()) {
        engine::Tweens::Kill(knob->GetGameObject());
        knob->SetAnchoredPosition({x, 0.0f});
    }
    fillFor(x);
}

void SoundToggle::Set(bool on) {
    if (on == isOn)
        return;
    isOn = on;
    engine::ui::RectNode* knob = toggleTrans.Get();
    const float x = on ? changeX : -changeX;
    if (knob == nullptr) {
        fillFor(x);
        return;
    }
    // Stops a slide still running, so two tweens never pull the knob in opposite directions.
    engine::Tweens::Kill(knob->GetGameObject());
    engine::Ref<SoundToggle> self = this;
    engine::Ref<engine::ui::RectNode> moving = knob;
    UITweens::AnchorPos(*knob, {x, 0.0f}, duration).SetEase(engine::Ease::OutCirc).OnUpdate([self, moving] {
        if (self && moving)
            self->fillFor(moving->AnchoredPosition().x);
    });
}

} // namespace game
