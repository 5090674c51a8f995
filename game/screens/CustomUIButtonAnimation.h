#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

namespace game {

/// Makes a button shrink while it is held down and grow back when it is let go or the press slides off.
/// Needs the transform to scale (scaleTrans); without one the component switches itself off.
class CustomUIButtonAnimation : public engine::Component,
                                public engine::ui::IPointerDownHandler,
                                public engine::ui::IPointerUpHandler,
                                public engine::ui::IPointerEnterHandler,
                                public engine::ui::IPointerExitHandler {
public:
    /// The object whose transform is scaled (often the button's own).
    engine::Ref<engine::GameObject> scaleTrans;
    float duration = 0.15f;
    float normalScale = 1.0f;
    float downScale = 0.9f;
    /// Puts the scale back to normal whenever the object is enabled.
    bool enableFixScale = true;

    /// Whether the pointer holds the button down now.
    [[nodiscard]] bool IsDown() const { return isDownStatus; }

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    /// The scale tween back to normal has ended (the breathing variant resumes its pulse).
    virtual void OnReleased() {}
    /// Cancels the scale tweens running on the scaled transform.
    void KillScale();
    /// The scaled transform, or null once its object is gone.
    [[nodiscard]] engine::Transform* Scaled() const;

    engine::Ref<engine::ui::Button> button;
    bool isDownStatus = false;

private:
    void Release();
};

/// A press-animated button that also pulses while idle, when its breathing switch is on.
class CustomUIBreathButtonAnimation : public CustomUIButtonAnimation {
public:
    float breathDelay = 0.0f;
    float breathDuration = 0.4f;

    /// Switches the pulse; an inactive button only keeps the switch until it is next enabled.
    void SetBreath(bool status);
    [[nodiscard]] bool IsBreathing() const { return isBreathStatus; }

protected:
    void OnEnable() override;
    /// The pulse runs only while the object is active: it stops here and restarts on enable.
    void OnDisable() override;
    void OnReleased() override;

private:
    /// Shrinks from where the scale is, then loops the pulse.
    void StartFromCurrent();
    /// Shrinks to the down scale over the lead-in, after the delay, then loops the pulse.
    void LeadIn(float delay);
    void Loop();

    bool isBreathStatus = false;
};

} // namespace game
