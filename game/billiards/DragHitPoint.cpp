/*
 * Turns pointer events on the pad into a hit point in the unit disc and a marker position. A press
 * raises isClick, a drag clears it, and release acts only while it is still raised, so letting go
 * after a drag changes nothing. Marker positions include the rest bias, while the hit point does
 * not. Init has to run first, because a drag without a marker is ignored.
 */
#include "game/billiards/DragHitPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "game/billiards/BillardSound.h"

#include <glm/geometric.hpp>

namespace game {

void DragHitPoint::Init() {
    engine::Transform& self = GetTransform();
    cueTrans = self.ChildCount() > 0 ? self.GetChild(0).GetGameObject().GetComponent<engine::ui::RectNode>()
                                     : nullptr;
}

void DragHitPoint::MoveMarker(glm::vec2 anchored) {
    if (engine::ui::RectNode* marker = cueTrans.Get())
        marker->SetAnchoredPosition(anchored);
}

void DragHitPoint::Announce() {
    if (cuePointChangeSO != nullptr)
        cuePointChangeSO->RaiseEvent({point.x, point.y, 0.0f});
}

void DragHitPoint::ResetPoint() {
    point = {0.0f, 0.0f};
    MoveMarker(bias);
    Announce();
}

void DragHitPoint::SetPoint(glm::vec2 p) {
    point = p;
    MoveMarker(p * range + bias);
}

void DragHitPoint::OnPointerDown(engine::ui::PointerEventData&) {
    isClick = true;
}

bool DragHitPoint::ToPad(glm::vec2 pixel, glm::vec2& out) const {
    const auto* node = GetGameObject().GetComponent<engine::ui::RectNode>();
    const engine::ui::Canvas* canvas = node != nullptr ? node->GetCanvas() : nullptr;
    if (canvas == nullptr)
        return false;
    out = node->CanvasToLocal(canvas->ScreenToCanvas(pixel));
    return true;
}

void DragHitPoint::OnDrag(engine::ui::PointerEventData& data) {
    isClick = false;
    engine::ui::RectNode* marker = cueTrans.Get();
    glm::vec2 now{0.0f};
    glm::vec2 before{0.0f};
    if (marker == nullptr || !ToPad(data.position, now) || !ToPad(data.position - data.delta, before))
        return;
    // The marker moves by the pointer's movement and does not jump to the finger. With range 310,
    // an offset of (400, 0) is pulled back to (310, 0) and the point becomes (1, 0).
    glm::vec2 g = marker->AnchoredPosition() + (now - before) - bias;
    const float length = glm::length(g);
    if (length > range) {
        g = g / length * range;
        point = g / range;
    } else {
        point = range > 0.0f ? g / range : glm::vec2(0.0f);
    }
    marker->SetAnchoredPosition(g + bias);
    if (glm::dot(point, point) > 1.0f)
        point = glm::normalize(point);
    Announce();
}

void DragHitPoint::OnPointerUp(engine::ui::PointerEventData& data) {
    if (!isClick)
        return;
    glm::vec2 d{0.0f};
    if (!ToPad(data.position, d) || range <= 0.0f)
        return;
    // Squared lengths are compared, so no root is needed. With range 310, a touch 330 units out
    // gives 1.13 and still counts as a tap, while 350 gives 1.27 and closes the panel.
    const float rate = glm::dot(d, d) / (range * range);
    if (rate > kCloseRate) {
        engine::Log::Info("Out Range Close By Rate{}", rate);
        engine::Transform* parent = GetTransform().Parent();
        if (engine::Transform* panel = parent != nullptr ? parent->Parent() : nullptr)
            panel->GetGameObject().SetActive(false);
        BillardSound::Instance().PlayUIButtonClick();
        return;
    }
    point = d / range;
    // The marker goes where the pad was touched, even just past the rim; the hit point stays on the ball.
    MoveMarker(d + bias);
    if (glm::dot(point, point) > 1.0f)
        point = glm::normalize(point);
    Announce();
    isClick = false;
}

} // namespace game
