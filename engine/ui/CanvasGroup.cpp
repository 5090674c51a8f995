/*
 * Combines the enabled canvas groups on an object and its ancestors into one answer. The three
 * queries share a single walk up the parents and start from a value that restricts nothing, so an
 * object without groups gets alpha 1 and true from both gates.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {

template <typename Fn> void ForEachGroupUp(const GameObject& object, Fn&& fn) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
        for (CanvasGroup* group : t->GetGameObject().GetComponents<CanvasGroup>())
            if (group->IsEnabled())
                fn(*group);
}

} // namespace

float GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Nested alphas of 0.5 and 0.5 give 0.25.
    ForEachGroupUp(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool GroupsAllowInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroupUp(object, [&](const CanvasGroup& group) { allowed = allowed && group.interactable; });
    return allowed;
}

bool GroupsBlockRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroupUp(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

} // namespace engine::ui
