/*
 * Takes a point from a node's own space to canvas units and from there to screen pixels. The
 * slider lookup picks a point along the track and passes it through the same conversion, so it too
 * gives none when the node has no canvas.
 */
#include "engine/ui/ScreenPoints.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

std::optional<glm::vec2> PixelOf(const RectNode& node, glm::vec2 local) {
    const Canvas* canvas = node.GetCanvas();
    if (canvas == nullptr)
        return std::nullopt;
    return canvas->CanvasToScreen(node.LocalToCanvas(local));
}

std::optional<glm::vec2> SliderPixel(const Slider& slider, float value) {
    const auto* node = slider.GetGameObject().GetComponent<RectNode>();
    if (node == nullptr)
        return std::nullopt;
    const Rect rect = node->LocalRect();
    const bool vertical =
        slider.direction == SliderDirection::BottomToTop || slider.direction == SliderDirection::TopToBottom;
    const bool reversed =
        slider.direction == SliderDirection::RightToLeft || slider.direction == SliderDirection::TopToBottom;
    // For TopToBottom a value of 0.25 becomes 0.75, three quarters of the way up, since y grows
    // upward from rect.min.
    const float t = reversed ? 1.0f - value : value;
    glm::vec2 local = rect.Center();
    const int axis = vertical ? 1 : 0;
    local[axis] = rect.min[axis] + t * rect.size[axis];
    return PixelOf(*node, local);
}

} // namespace engine::ui
