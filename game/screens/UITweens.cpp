/*
 * Builds tweens from a getter, a setter, an end value and a duration. Both functions hold a
 * checked reference, so a tween that outlives its component reads zero and writes nothing.
 */
#include "game/screens/UITweens.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {

// The target is the game object, not the component, so killing by object stops every tween made
// here for it, whichever component it moves.
engine::Ref<engine::Object> TargetOf(engine::Component& component) {
    return engine::Ref<engine::Object>(&component.GetGameObject());
}

} // namespace

engine::Tween UITweens::Fade(engine::ui::CanvasGroup& group, float end, float duration) {
    engine::Ref<engine::ui::CanvasGroup> ref(&group);
    return engine::Tweens::To<float>(
        TargetOf(group), [ref] { return ref ? ref->alpha : 0.0f; },
        [ref](float a) {
            if (ref)
                ref->alpha = a;
        },
        end, duration);
}

engine::Tween UITweens::Fade(engine::ui::Graphic& graphic, float end, float duration) {
    engine::Ref<engine::ui::Graphic> ref(&graphic);
    // Only the alpha channel is written, so a red, green or blue value changed during the fade is
    // kept.
    return engine::Tweens::To<float>(
        TargetOf(graphic), [ref] { return ref ? ref->color.a : 0.0f; },
        [ref](float a) {
            if (ref)
                ref->color.a = a;
        },
        end, duration);
}

engine::Tween UITweens::AnchorPos(engine::ui::RectNode& node, glm::vec2 end, float duration) {
    engine::Ref<engine::ui::RectNode> ref(&node);
    return engine::Tweens::To<glm::vec2>(
        TargetOf(node), [ref] { return ref ? ref->AnchoredPosition() : glm::vec2(0.0f); },
        [ref](glm::vec2 p) {
            if (ref)
                ref->SetAnchoredPosition(p);
        },
        end, duration);
}

} // namespace game
