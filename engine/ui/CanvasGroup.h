#pragma once

#include "engine/core/Component.h"
#include "engine/core/Redraw.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

/// Fades and gates a whole subtree: alphas of nested groups multiply, a group that is not interactable
/// disables every control below it, and one that does not block rays lets the pointer through.
class CanvasGroup : public Component {
public:
    Watched<float> alpha{1.0f};
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// The product of the group alphas from the object up to its root.
[[nodiscard]] float GroupAlpha(const GameObject& object);
/// Whether every group from the object up lets controls act.
[[nodiscard]] bool GroupsAllowInteraction(const GameObject& object);
/// Whether every group from the object up takes the pointer.
[[nodiscard]] bool GroupsBlockRaycasts(const GameObject& object);

} // namespace engine::ui
