#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectNode.h"

namespace engine::ui {

/// Which way a slider's value grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between a minimum and a maximum set by pressing or dragging along the node's rect. The fill
/// node stretches from the start to the value and the handle node sits at it (both anchored in their
/// parents by the slider). Listeners hear every change of the value.
class Slider : public Component,
               public IPointerDownHandler,
               public IBeginDragHandler,
               public IDragHandler,
               public IPointerUpHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectNode> fillRect;
    Ref<RectNode> handleRect;
    bool interactable = true;
    /// Called with the new value whenever it changes.
    Delegate<float> onValueChanged;

    [[nodiscard]] float Value() const { return m_value; }
    /// Sets the value (clamped, rounded when whole), telling the listeners when it changed.
    void SetValue(float value);
    /// Sets the value without telling anyone.
    void SetValueWithoutNotify(float value);
    [[nodiscard]] float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    [[nodiscard]] bool CanAct() const;
    void SetFromPointer(glm::vec2 pixel);
    void UpdateVisuals();
    [[nodiscard]] float Clamp(float value) const;

    float m_value = 0.0f;
};

} // namespace engine::ui
