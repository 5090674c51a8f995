#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectLayout.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::ui {

class Canvas;

/// An interface node: a rectangle laid out in its parent node's rectangle (or the canvas's) by anchors,
/// pivot and size delta. Its position lives in the object's transform, in canvas units with y up, so a
/// tween may move the transform or the anchored position alike; the anchored position is the pivot's
/// offset from the anchors' reference point.
class RectNode : public Component {
public:
    [[nodiscard]] glm::vec2 AnchorMin() const { return m_layout.anchorMin; }
    [[nodiscard]] glm::vec2 AnchorMax() const { return m_layout.anchorMax; }
    [[nodiscard]] glm::vec2 Pivot() const { return m_layout.pivot; }
    [[nodiscard]] glm::vec2 SizeDelta() const { return m_layout.sizeDelta; }
    /// Sets the anchors, keeping the anchored position.
    void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
    /// Sets the pivot, keeping the anchored position.
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 sizeDelta);
    /// Sets the size the node has now (the size delta absorbs what the anchors do not span).
    void SetSize(glm::vec2 size);

    /// The lower-left corner's offset from the lower-left anchor, and the upper-right corner's from the
    /// upper-right anchor; setting one moves that corner only.
    [[nodiscard]] glm::vec2 OffsetMin() const;
    [[nodiscard]] glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);

    /// The pivot's offset from the anchors' reference point.
    [[nodiscard]] glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    /// The node's size in canvas units.
    [[nodiscard]] glm::vec2 Size() const { return m_layout.Size(ParentRect().size); }
    /// The node's rectangle relative to its pivot, in its own (unscaled, unturned) units.
    [[nodiscard]] Rect LocalRect() const { return m_layout.LocalRect(ParentRect().size); }
    /// The parent node's local rectangle, the canvas's for a node right under the canvas, else a zero rect.
    [[nodiscard]] Rect ParentRect() const;
    /// The nearest rect node above this one, or null.
    [[nodiscard]] RectNode* ParentNode() const;
    /// The canvas this node hangs under, or null.
    [[nodiscard]] Canvas* GetCanvas() const;

    /// Whether a point in canvas units lies on the node (turns and scales included).
    [[nodiscard]] bool ContainsCanvasPoint(glm::vec2 point) const;
    /// A point of the node's own rect space to canvas units, and back.
    [[nodiscard]] glm::vec2 LocalToCanvas(glm::vec2 local) const;
    [[nodiscard]] glm::vec2 CanvasToLocal(glm::vec2 canvasPoint) const;

    /// Keeps every node's anchored position when the parent rect changes size (the canvas calls this
    /// when the screen size changes, before any node reads its place).
    void RememberParentRect();
    void ReapplyAnchoredPosition();

private:
    RectLayout m_layout;
    Rect m_rememberedParent;
    bool m_hasRemembered = false;
};

} // namespace engine::ui
