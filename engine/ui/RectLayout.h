#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

/// An axis-aligned rectangle in interface units, y up.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    [[nodiscard]] glm::vec2 Max() const { return min + size; }
    [[nodiscard]] glm::vec2 Center() const { return min + size * 0.5f; }
    [[nodiscard]] bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

/// Where a node sits in its parent: anchors (fractions of the parent's rect) pull its corners, the pivot
/// (a fraction of its own rect) is the point placed and turned about, the anchored position moves the
/// pivot from the anchors' point, and the size delta adds to the size the anchors span.
struct RectLayout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    /// The node's size inside a parent of that size.
    [[nodiscard]] glm::vec2 Size(glm::vec2 parentSize) const {
        return (anchorMax - anchorMin) * parentSize + sizeDelta;
    }
    /// The point the anchored position is measured from: between the anchors, by the pivot (parent-local
    /// units, origin at the parent's pivot).
    [[nodiscard]] glm::vec2 AnchorReference(const Rect& parent) const {
        const glm::vec2 anchorLow = parent.min + anchorMin * parent.size;
        return anchorLow + (anchorMax - anchorMin) * parent.size * pivot;
    }
    /// The pivot's place in the parent's rect.
    [[nodiscard]] glm::vec2 PivotIn(const Rect& parent) const {
        return AnchorReference(parent) + anchoredPosition;
    }
    /// The node's own rect, relative to its pivot.
    [[nodiscard]] Rect LocalRect(glm::vec2 parentSize) const {
        const glm::vec2 size = Size(parentSize);
        return {-pivot * size, size};
    }
};

} // namespace engine::ui
