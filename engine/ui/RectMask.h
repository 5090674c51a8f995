#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectLayout.h"

#include <glm/vec2.hpp>

#include <optional>

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

/// Clips everything below its node to the node's rect, in drawing and for the pointer (a scroll view's
/// viewport). Turns are ignored: the clip is the rect's bounding box on the canvas.
class RectMask : public Component {};

/// The canvas box everything of the object is clipped to by the masks above it (itself excluded), or
/// none when no mask is above; an empty box when the masks do not overlap.
[[nodiscard]] std::optional<Rect> ClipOf(const GameObject& object);

} // namespace engine::ui
