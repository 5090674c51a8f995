#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectNode.h"
#include "game/foundation/EventChannelSO.h"

#include <glm/vec2.hpp>

namespace game {

/// The round hit-point pad: where the cue meets the ball (the spin). Dragging moves the marker (kept
/// within the pad's rim), a tap puts it where the pad was touched, and a tap well outside the pad closes
/// the pad's panel. Every move tells the cue through the hit-point channel, as (x, y, 0) in the unit disc.
/// Positions are in the canvas units of the pad's own rect (1080 across the screen), so the radius and
/// the rest position hold on every screen; the pad sits under its panel's object, two levels up.
class DragHitPoint : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IPointerUpHandler {
public:
    /// A tap farther than this many squared pad radii closes the panel (about 1.095 radii).
    static constexpr float kCloseRate = 1.2f;

    /// The hit-point channel (the cue listens); may be empty.
    Vector3EventChannelSO* cuePointChangeSO = nullptr;
    /// The marker's rest position (hit point 0, 0), in the pad's units.
    glm::vec2 bias{0.0f, 20.0f};
    /// The pad's radius, in the pad's units.
    float range = 310.0f;
    /// The marker: the pad's first child.
    engine::Ref<engine::ui::RectNode> cueTrans;
    /// The hit point in the unit disc, x to the right and y up on the ball's face.
    glm::vec2 point{0.0f};
    /// The pointer went down and has not dragged.
    bool isClick = false;

    /// Takes the marker from the first child.
    void Init();
    /// Hit point 0, 0 with the marker at rest, and tells the cue.
    void ResetPoint();
    /// Sets the hit point and moves the marker to it without telling the cue.
    void SetPoint(glm::vec2 p);
    [[nodiscard]] glm::vec2 GetPoint() const { return point; }

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    /// A tap moves the marker there, or closes the panel when far outside.
    void OnPointerUp(engine::ui::PointerEventData& data) override;

private:
    /// A screen pixel in the pad's own units, from its own position; none without a canvas.
    [[nodiscard]] bool ToPad(glm::vec2 pixel, glm::vec2& out) const;
    void MoveMarker(glm::vec2 anchored);
    void Announce();
};

} // namespace game
