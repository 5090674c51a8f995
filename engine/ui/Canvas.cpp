/*
 * Maps between screen pixels and a canvas of fixed width whose height follows the screen's shape.
 * When the screen size changes, the nodes below are made to fit the new rectangle in two passes,
 * one on each side of the change.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectNode.h"

namespace engine::ui {

void Canvas::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == m_screen.x && height == m_screen.y))
        return;
    // The nodes must remember their parent rects while m_screen still holds the old size, since
    // Size() answers with the new one right after the assignment.
    auto nodes = GetGameObject().GetComponentsInChildren<RectNode>(true);
    for (RectNode* node : nodes)
        node->RememberParentRect();
    m_screen = {width, height};
    RequestRedraw();
    // Parents first (the list is depth first), so each child sees its parent's new rect.
    for (RectNode* node : nodes)
        node->ReapplyAnchoredPosition();
}

glm::vec2 Canvas::Size() const {
    return {kReferenceWidth,
            kReferenceWidth * static_cast<float>(m_screen.y) / static_cast<float>(m_screen.x)};
}

Rect Canvas::LocalRect() const {
    const glm::vec2 size = Size();
    return {-size * 0.5f, size};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixel) const {
    // On a 540 x 1170 screen k is 2, so pixel (0, 0) becomes (-540, 1170), the top left corner.
    const float k = UnitsPerPixel();
    return {(pixel.x - static_cast<float>(m_screen.x) * 0.5f) * k,
            (static_cast<float>(m_screen.y) * 0.5f - pixel.y) * k};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 point) const {
    const float k = UnitsPerPixel();
    return {point.x / k + static_cast<float>(m_screen.x) * 0.5f,
            static_cast<float>(m_screen.y) * 0.5f - point.y / k};
}

} // namespace engine::ui
