/*
 * Keeps a value within a range and ties it to a pointer and two visuals. A press or drag turns the
 * pointer's place on the node's rect into a 0..1 share, which goes through SetNormalizedValue to
 * SetValue. That clamps it, moves the fill and handle anchors, and only then calls the listeners.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectNode.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::Clamp(float value) const {
    // Sorted because std::clamp needs its low bound first, while minValue may lie above maxValue.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float clamped = Clamp(value);
    // Compared after clamping and rounding: with whole numbers, a drag from 2.1 to 2.4 stays at 2
    // and calls nobody.
    if (clamped == m_value)
        return;
    m_value = clamped;
    UpdateVisuals();
    onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float value) {
    // Redraws even when the value is unchanged, unlike SetValue.
    m_value = Clamp(value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue)
        return 0.0f;
    return std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

bool Slider::CanAct() const {
    return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(GetGameObject());
}

void Slider::SetFromPointer(glm::vec2 pixel) {
    const RectNode* node = GetGameObject().GetComponent<RectNode>();
    const Canvas* canvas = node != nullptr ? node->GetCanvas() : nullptr;
    if (canvas == nullptr)
        return;
    const Rect rect = node->LocalRect();
    const glm::vec2 local = node->CanvasToLocal(canvas->ScreenToCanvas(pixel));
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (rect.size[axis] <= 0.0f)
        return;
    // A rect starting at -50 with size 200 and a pointer at 100 gives 0.75, or 0.25 once flipped
    // for a reversed direction.
    float t = (local[axis] - rect.min[axis]) / rect.size[axis];
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (CanAct())
        SetFromPointer(data.position);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& data) {
    if (CanAct())
        SetFromPointer(data.position);
}

void Slider::OnPointerUp(PointerEventData&) {}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectNode* fill = fillRect.Get()) {
        glm::vec2 lo = fill->AnchorMin();
        glm::vec2 hi = fill->AnchorMax();
        // At t = 0.25 the fill spans 0..0.25, or 0.75..1 when reversed. The anchors of the other
        // axis are kept.
        lo[axis] = reversed ? 1.0f - t : 0.0f;
        hi[axis] = reversed ? 1.0f : t;
        fill->SetAnchors(lo, hi);
    }
    if (RectNode* handle = handleRect.Get()) {
        glm::vec2 lo = handle->AnchorMin();
        glm::vec2 hi = handle->AnchorMax();
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        handle->SetAnchors(lo, hi);
    }
}

} // namespace engine::ui
