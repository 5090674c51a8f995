/*
 * Turns pointer events into a tint on a graphic and a click for the listeners. The pointer
 * handlers record pressed and hovered flags, and ApplyState derives the tint from them and from
 * whether the button can act.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Button::SetInteractable(bool interactable) {
    m_interactable = interactable;
    ApplyState();
}

bool Button::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && GroupsAllowInteraction(GetGameObject());
}

Graphic* Button::Target() const {
    if (Graphic* target = targetGraphic.Get())
        return target;
    return GetGameObject().GetComponent<Graphic>();
}

void Button::ApplyState() {
    Graphic* target = Target();
    if (target == nullptr)
        return;
    // Disabled wins over the pointer flags. A held press that has slid off falls through to
    // normal, because the pressed tint needs both flags.
    if (!IsInteractable())
        target->stateTint = colors.disabled;
    else if (m_pressed && m_hovered)
        target->stateTint = colors.pressed;
    else if (m_hovered)
        target->stateTint = colors.highlighted;
    else
        target->stateTint = colors.normal;
}

void Button::OnPointerDown(PointerEventData&) {
    m_pressed = true;
    m_hovered = true;
    ApplyState();
}

void Button::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    ApplyState();
}

void Button::OnPointerEnter(PointerEventData&) {
    m_hovered = true;
    ApplyState();
}

void Button::OnPointerExit(PointerEventData&) {
    m_hovered = false;
    ApplyState();
}

void Button::OnPointerClick(PointerEventData& data) {
    // Checked at the click itself, so a button made non-interactable during the press does not
    // fire and leaves the event unused.
    if (!IsInteractable())
        return;
    data.used = true;
    Press();
}

void Button::OnDisable() {
    m_pressed = false;
    m_hovered = false;
    // Written directly because ApplyState's choice depends on whether the button counts as
    // enabled.
    if (Graphic* target = Target())
        target->stateTint = colors.normal;
}

} // namespace engine::ui
