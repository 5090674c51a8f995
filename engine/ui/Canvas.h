#pragma once

#include "engine/core/Component.h"
#include "engine/core/Redraw.h"
#include "engine/ui/RectLayout.h"

#include <glm/vec2.hpp>

namespace engine::ui {

/// The root of an interface: 1080 units wide whatever the screen, as high as the screen's shape asks
/// (1080 x screen height / screen width), origin at the centre and y up. Nodes below it lay out in its
/// rectangle; pointer positions in pixels convert to its units and back.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080.0f;

    /// The screen in pixels; a zero or negative size is ignored (a minimised window).
    void SetScreenSize(int width, int height);
    [[nodiscard]] glm::ivec2 ScreenSize() const { return m_screen; }
    /// The canvas size in units.
    [[nodiscard]] glm::vec2 Size() const;
    /// The canvas rectangle, centred on the origin.
    [[nodiscard]] Rect LocalRect() const;
    /// Interface units per screen pixel.
    [[nodiscard]] float UnitsPerPixel() const { return kReferenceWidth / static_cast<float>(m_screen.x); }

    /// A screen pixel (origin top left, y down) to canvas units, and back.
    [[nodiscard]] glm::vec2 ScreenToCanvas(glm::vec2 pixel) const;
    [[nodiscard]] glm::vec2 CanvasToScreen(glm::vec2 point) const;

    /// Higher sorting orders draw above lower ones and take pointer events first.
    Watched<int> sortingOrder{0};

private:
    glm::ivec2 m_screen{540, 1170};
};

} // namespace engine::ui
