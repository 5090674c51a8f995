#pragma once

#include "engine/anim/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectNode.h"

#include <glm/vec2.hpp>

namespace game {

/// Interface tweens the screens use beyond the transform ones: each is tied to the game object of what it
/// moves, so a kill by that object stops it and it ends quietly when the object goes.
class UITweens {
public:
    /// A canvas group's alpha to the end over the duration.
    static engine::Tween Fade(engine::ui::CanvasGroup& group, float end, float duration);
    /// A graphic's colour alpha to the end over the duration.
    static engine::Tween Fade(engine::ui::Graphic& graphic, float end, float duration);
    /// A rect node's anchored position to the end over the duration.
    static engine::Tween AnchorPos(engine::ui::RectNode& node, glm::vec2 end, float duration);
};

} // namespace game
