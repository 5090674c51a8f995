#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectNode.h"

namespace engine::ui {

/// What happens at the ends of a scroll view's content.
enum class MovementType { Unrestricted, Elastic, Clamped };

/// A view that moves its content along one axis by dragging: the content keeps moving after a release
/// and slows down (inertia), and when dragged past an end it stretches back (elastic) or stops there
/// (clamped). The normalized position runs 0..1 (vertical: 1 at the top, horizontal: 0 at the left)
/// and listeners hear every change. The content's own anchored position is the state: code that moves
/// the content moves the view.
class ScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectNode> content;
    /// The visible window (this object's node when not set); give it a RectMask to clip.
    Ref<RectNode> viewport;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the content takes to spring back after an elastic over-drag.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of the speed kept after one second.
    float decelerationRate = 0.135f;
    /// Off: drags pass by and the content stays.
    bool dragEnabled = true;
    /// Called with the normalized position whenever the content moved.
    Delegate<glm::vec2> onValueChanged;

    /// The position along the axis, 0..1.
    [[nodiscard]] float NormalizedPosition() const;
    void SetNormalizedPosition(float value);
    /// The content's speed along the axis in units per second.
    [[nodiscard]] float Velocity() const { return m_velocity; }
    void SetVelocity(float velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = 0.0f; }
    /// Whether the content is being dragged, coasting or springing back.
    [[nodiscard]] bool IsMoving() const;
    [[nodiscard]] bool IsDragging() const { return m_dragging; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void LateUpdate() override;

private:
    [[nodiscard]] int Axis() const { return vertical ? 1 : 0; }
    [[nodiscard]] RectNode* View() const;
    /// The content's and the view's extent along the axis, in the view's space.
    void Extents(float& contentMin, float& contentMax, float& viewMin, float& viewMax) const;
    /// How far the content must move (by a delta from where it is) to stay within the ends.
    [[nodiscard]] float Offset(float delta) const;
    [[nodiscard]] float PointerInView(glm::vec2 pixel) const;
    void MoveContentTo(float position);
    [[nodiscard]] float ContentPosition() const;
    void Notify();

    bool m_dragging = false;
    float m_velocity = 0.0f;
    float m_springVelocity = 0.0f;
    float m_pointerStart = 0.0f;
    float m_contentStart = 0.0f;
    float m_previousPosition = 0.0f;
    float m_lastNotified = -1e30f;
};

} // namespace engine::ui
