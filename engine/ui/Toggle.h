#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace engine::ui {

/// A switch that flips on each click: its checkmark graphic shows while on, and listeners hear the new
/// state.
class Toggle : public Button {
public:
    Ref<Graphic> checkmark;
    Delegate<bool> onValueChanged;

    [[nodiscard]] bool IsOn() const { return m_on; }
    /// Sets the state, telling the listeners when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

protected:
    void Press() override { SetIsOn(!m_on); }
    void OnEnable() override;
    void Start() override { ShowCheckmark(); }

private:
    void ShowCheckmark();
    bool m_on = false;
};

} // namespace engine::ui
