#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

/// The look of a control's states, applied as a tint to its target graphic.
struct ColorBlock {
    render::Color normal = render::Color::White();
    render::Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    render::Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    render::Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

/// A control the pointer presses: it tints its target graphic by state and, when interactable (itself
/// and every canvas group above it), calls its listeners on a click. A press that slides off restores
/// the look and clicks nothing.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
public:
    /// The graphic the state colours tint (the object's own graphic when not set).
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    /// Called on each click while the button can act.
    Delegate<> onClick;

    void SetInteractable(bool interactable);
    [[nodiscard]] bool Interactable() const { return m_interactable; }
    /// Whether a click would act now: interactable, enabled and allowed by the canvas groups above.
    [[nodiscard]] bool IsInteractable() const;
    /// Whether the pointer holds the button down now.
    [[nodiscard]] bool IsPressed() const { return m_pressed; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    void Update() override { ApplyState(); }
    /// Runs the click for subclasses that do more than call the listeners.
    virtual void Press() { onClick.Invoke(); }

private:
    void ApplyState();
    [[nodiscard]] Graphic* Target() const;

    bool m_interactable = true;
    bool m_pressed = false;
    bool m_hovered = false;
};

} // namespace engine::ui
