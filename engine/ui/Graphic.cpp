/*
 * Looks up the RectNode on the graphic's own object at each call and uses it to test canvas points
 * and to turn rect-space points into screen pixels.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"

namespace engine::ui {

RectNode* Graphic::Node() const {
    return GetGameObject().GetComponent<RectNode>();
}

bool Graphic::HitTest(glm::vec2 canvasPoint) const {
    const RectNode* node = Node();
    return node != nullptr && node->ContainsCanvasPoint(canvasPoint);
}

glm::vec2 Graphic::ToScreen(const DrawContext& context, glm::vec2 local) const {
    const RectNode* node = Node();
    // With no RectNode the point is taken as a canvas point already.
    const glm::vec2 canvasPoint = node != nullptr ? node->LocalToCanvas(local) : local;
    return context.canvas.CanvasToScreen(canvasPoint);
}

} // namespace engine::ui
