/*
 * Keeps an on/off state in step with its checkmark graphic: a changed state is shown first and
 * told to the listeners after.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == m_on)
        return;
    m_on = on;
    ShowCheckmark();
    onValueChanged.Invoke(m_on);
}

// Redraws even when the state is unchanged.
void Toggle::SetIsOnWithoutNotify(bool on) {
    m_on = on;
    ShowCheckmark();
}

void Toggle::OnEnable() {
    Button::OnEnable();
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* mark = checkmark.Get())
        mark->SetEnabled(m_on);
}

} // namespace engine::ui
