/*
 * Walks from an object's parent up to the root and intersects the canvas boxes of the enabled
 * masks it meets. Each box is the bounds of a node's four corners taken to canvas units, so a
 * turned node yields an upright box around it. A mask that is disabled or has no RectNode beside
 * it is passed over.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectNode.h"

#include <algorithm>

namespace engine::ui {
namespace {

Rect CanvasBox(const RectNode& node) {
    const Rect local = node.LocalRect();
    const glm::vec2 corners[4] = {node.LocalToCanvas(local.min), node.LocalToCanvas(local.Max()),
                                  node.LocalToCanvas({local.min.x, local.Max().y}),
                                  node.LocalToCanvas({local.Max().x, local.min.y})};
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo, hi - lo};
}

} // namespace

std::optional<Rect> ClipOf(const GameObject& object) {
    std::optional<Rect> clip;
    for (const Transform* t = object.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        const GameObject& owner = t->GetGameObject();
        const RectMask* mask = owner.GetComponent<RectMask>();
        const RectNode* node = owner.GetComponent<RectNode>();
        if (mask == nullptr || node == nullptr || !mask->IsEnabled())
            continue;
        const Rect box = CanvasBox(*node);
        if (!clip) {
            clip = box;
            continue;
        }
        const glm::vec2 lo = glm::max(clip->min, box.min);
        // Raising the upper corner to at least lo keeps the size from going negative: x spans
        // 0..10 and 20..30 give lo 20 and hi 20, a width of 0, which further masks cannot widen.
        const glm::vec2 hi = glm::max(lo, glm::min(clip->Max(), box.Max()));
        clip = Rect{lo, hi - lo};
    }
    return clip;
}

} // namespace engine::ui
