#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace engine::ui {

/// Lays its active child nodes out in rows of cells from the top left: a fixed number of columns (or as
/// many as fit the width when the count is 0), each cell a fixed size with spacing between, the whole
/// grid centred across when asked. Runs before drawing each frame, and on demand.
class GridLayout : public Component {
public:
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    int columns = 0;
    bool centerHorizontally = true;
    /// Padding from the rect's top and left (x: left, y: top).
    glm::vec2 padding{0.0f};

    /// Places every active child now; answers the grid's total height.
    float Layout();

protected:
    void LateUpdate() override { Layout(); }
};

} // namespace engine::ui
