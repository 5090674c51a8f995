/*
 * Collects the active direct children that have a RectNode, works out how many fit in a row, then
 * sets each one's anchors, size and position from its index. Positions are computed in the grid's
 * own rect space, where y runs up, so rows step downwards from the top.
 */
#include "engine/ui/GridLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectNode.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {

float GridLayout::Layout() {
    RectNode* self = GetGameObject().GetComponent<RectNode>();
    if (self == nullptr)
        return 0.0f;
    std::vector<RectNode*> cells;
    Transform& t = GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i).GetGameObject();
        if (RectNode* node = child.GetComponent<RectNode>(); node != nullptr && child.ActiveSelf())
            cells.push_back(node);
    }
    const Rect rect = self->LocalRect();
    int perRow = columns;
    if (perRow <= 0) {
        const float step = cellSize.x + spacing.x;
        // The last cell needs no spacing after it, so one spacing is added to the width: 320 wide
        // with cells of 100 and spacing 10 gives 330 / 110 = 3.
        perRow =
            step > 0.0f ? std::max(1, static_cast<int>((rect.size.x - padding.x + spacing.x) / step)) : 1;
    }
    // A single short row is centred by the cells it has; later short rows start at the same left
    // edge.
    const int used = std::min<int>(perRow, static_cast<int>(cells.size()));
    const float rowWidth =
        static_cast<float>(used) * cellSize.x + static_cast<float>(std::max(0, used - 1)) * spacing.x;
    const float left = centerHorizontally ? rect.Center().x - rowWidth * 0.5f : rect.min.x + padding.x;
    const float top = rect.Max().y - padding.y;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int col = static_cast<int>(i) % perRow;
        const int row = static_cast<int>(i) / perRow;
        RectNode* cell = cells[i];
        cell->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        cell->SetSizeDelta(cellSize);
        // The cell's centre, placed through its pivot.
        const glm::vec2 centre{left + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                               top - static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y * 0.5f};
        // Anchors sit at the rect's centre, so the position is relative to it. A pivot of (0, 1)
        // with 100-unit cells shifts by (-50, 50).
        const glm::vec2 pivotOffset = (cell->Pivot() - glm::vec2(0.5f)) * cellSize;
        cell->SetAnchoredPosition(centre + pivotOffset - rect.Center());
    }
    // Rounds up: 7 cells at 3 per row make 3 rows.
    const int rows = cells.empty() ? 0 : (static_cast<int>(cells.size()) + perRow - 1) / perRow;
    return padding.y + static_cast<float>(rows) * cellSize.y +
           static_cast<float>(std::max(0, rows - 1)) * spacing.y;
}

} // namespace engine::ui
