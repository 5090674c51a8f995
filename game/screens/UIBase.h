#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

#include <cstdint>
#include <functional>

namespace game {

/// The base of every screen and popup: a component on the screen's root object, shown and hidden by the
/// screen manager's stack. Its canvas group's interactable switch is the screen's input. A screen's
/// override calls the base operation (an exit override from the end of its hide tween).
class UIBase : public engine::Component {
public:
    /// Marks the screen set up, finds its canvas group and hides the screen.
    virtual void Init();
    /// Sets the screen up on first use, then shows it; input is left as it is.
    virtual void OnEnter();
    /// Switches input off; the screen stays visible under the one on top.
    virtual void OnPause();
    /// Sets the screen up on first use, then switches input on.
    virtual void OnResume();
    /// Hides the screen; input is left as it is.
    virtual void OnExit();

    /// Whether Init has run.
    [[nodiscard]] bool IsInit() const { return isInit; }
    /// Switches the screen's input (its canvas group's interactable switch); nothing without a group.
    /// While a screen above covers this one (paused) input stays off: an entry fade that ends under a
    /// newer popup leaves it off until the screen is resumed.
    void SetInput(bool on);
    /// Switches a canvas group's input on at the end of a fade: through its screen when the group is a
    /// screen's own, so a covered screen stays without input.
    static void InputOnAfterFade(engine::ui::CanvasGroup& group);
    /// Whether a screen above covers this one.
    [[nodiscard]] bool Paused() const { return m_paused; }
    /// The screen's input: on when it has no canvas group.
    [[nodiscard]] bool InputOn() const;
    /// Wraps an ad answer so it acts only within this showing of the screen: one that arrives after the
    /// screen has exited (or was entered again) is dropped with a log line.
    [[nodiscard]] std::function<void(bool)> WhileShown(std::function<void(bool)> callback);

protected:
    /// A popup's close: shrinks and fades its box out (the popup tweens' scale-hide), then the base exit
    /// hides it; nothing is called once the screen is gone.
    void PopUpHideThenExit(engine::GameObject* box);

    bool isInit = false;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;

private:
    /// Counts the showings; 0 while the screen is not shown.
    std::uint32_t m_showing = 0;
    std::uint32_t m_showings = 0;
    bool m_paused = false;
};

} // namespace game
