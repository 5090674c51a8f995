/*
 * Turns the layout's fractions and offsets into rectangles and keeps the node's position in its
 * transform alone. The anchored position is not stored: it is worked out as the transform's local
 * position minus the anchors' reference point in the parent rect. Setters that move that reference
 * point therefore read the anchored position first and write it back afterwards. Sizes are also
 * computed on demand, up through the parents.
 */
#include "engine/ui/RectNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

RectNode* RectNode::ParentNode() const {
    Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponent<RectNode>() : nullptr;
}

Canvas* RectNode::GetCanvas() const {
    for (Transform* t = &GetTransform(); t != nullptr; t = t->Parent())
        if (Canvas* canvas = t->GetGameObject().GetComponent<Canvas>())
            return canvas;
    return nullptr;
}

// LocalRect of a parent node asks for its own ParentRect in turn, so a chain of nodes resolves up
// to the canvas on each call. A parent with neither component ends the chain with a zero rect.
Rect RectNode::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    if (parent == nullptr)
        return {};
    if (RectNode* node = parent->GetGameObject().GetComponent<RectNode>())
        return node->LocalRect();
    if (Canvas* canvas = parent->GetGameObject().GetComponent<Canvas>())
        return canvas->LocalRect();
    return {};
}

glm::vec2 RectNode::AnchoredPosition() const {
    const glm::vec3 local = GetTransform().LocalPosition();
    return glm::vec2(local.x, local.y) - m_layout.AnchorReference(ParentRect());
}

void RectNode::SetAnchoredPosition(glm::vec2 position) {
    const glm::vec2 place = m_layout.AnchorReference(ParentRect()) + position;
    const glm::vec3 local = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({place.x, place.y, local.z});
}

glm::vec2 RectNode::OffsetMin() const {
    return AnchoredPosition() - m_layout.sizeDelta * m_layout.pivot;
}

glm::vec2 RectNode::OffsetMax() const {
    return AnchoredPosition() + m_layout.sizeDelta * (glm::vec2(1.0f) - m_layout.pivot);
}

void RectNode::SetSizeDelta(glm::vec2 sizeDelta) {
    if (sizeDelta == m_layout.sizeDelta)
        return;
    m_layout.sizeDelta = sizeDelta;
    RequestRedraw();
}

// Moves the lower-left corner by the change while the other stays. With pivot 0.5, size delta 100
// and anchored position 0 the offsets are -50 and 50; setting -30 gives change 20, size delta 80
// and anchored position 10, so the offsets become -30 and 50.
void RectNode::SetOffsetMin(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMin();
    RequestRedraw();
    m_layout.sizeDelta -= change;
    SetAnchoredPosition(AnchoredPosition() + change * (glm::vec2(1.0f) - m_layout.pivot));
}

void RectNode::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMax();
    RequestRedraw();
    m_layout.sizeDelta += change;
    SetAnchoredPosition(AnchoredPosition() + change * m_layout.pivot);
}

void RectNode::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    // Must be read before the anchors change, because the same transform position would measure
    // differently from the new reference point.
    const glm::vec2 anchored = AnchoredPosition();
    m_layout.anchorMin = anchorMin;
    m_layout.anchorMax = anchorMax;
    RequestRedraw();
    SetAnchoredPosition(anchored);
}

void RectNode::SetPivot(glm::vec2 pivot) {
    const glm::vec2 anchored = AnchoredPosition();
    m_layout.pivot = pivot;
    RequestRedraw();
    SetAnchoredPosition(anchored);
}

// With anchors 0 to 1 in a parent 200 wide, a size of 150 is stored as a size delta of -50.
void RectNode::SetSize(glm::vec2 size) {
    SetSizeDelta(size - (m_layout.anchorMax - m_layout.anchorMin) * ParentRect().size);
}

glm::vec2 RectNode::LocalToCanvas(glm::vec2 local) const {
    const glm::vec3 world = GetTransform().TransformPoint({local.x, local.y, 0.0f});
    const Canvas* canvas = GetCanvas();
    const glm::vec3 point = canvas != nullptr ? canvas->GetTransform().InverseTransformPoint(world) : world;
    return {point.x, point.y};
}

glm::vec2 RectNode::CanvasToLocal(glm::vec2 canvasPoint) const {
    const Canvas* canvas = GetCanvas();
    const glm::vec3 world = canvas != nullptr ? canvas->GetTransform().TransformPoint({canvasPoint, 0.0f})
                                              : glm::vec3(canvasPoint, 0.0f);
    const glm::vec3 local = GetTransform().InverseTransformPoint(world);
    return {local.x, local.y};
}

bool RectNode::ContainsCanvasPoint(glm::vec2 point) const {
    return LocalRect().Contains(CanvasToLocal(point));
}

void RectNode::RememberParentRect() {
    m_rememberedParent = ParentRect();
    m_hasRemembered = true;
}

// Measures the transform's position against the remembered rect, since the current one may already
// have its new size. With both anchors at 1, a parent spanning -100..100 and local x 90, the
// anchored x is -10; once the parent spans -150..150 the node goes to 140. Clearing the flag makes
// a second call without a new RememberParentRect do nothing.
void RectNode::ReapplyAnchoredPosition() {
    if (!m_hasRemembered)
        return;
    m_hasRemembered = false;
    const glm::vec3 local = GetTransform().LocalPosition();
    const glm::vec2 anchored = glm::vec2(local.x, local.y) - m_layout.AnchorReference(m_rememberedParent);
    SetAnchoredPosition(anchored);
}

} // namespace engine::ui
