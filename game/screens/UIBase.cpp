#include "game/screens/UIBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void UIBase::Init() {
    isInit = true;
    _canvasGroup = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
    GetGameObject().SetActive(false);
}

void UIBase::OnEnter() {
    if (!isInit)
        Init();
    GetGameObject().SetActive(true);
}

void UIBase::OnPause() {
    SetInput(false);
}

void UIBase::OnResume() {
    if (!isInit)
        Init();
    SetInput(true);
}

void UIBase::OnExit() {
    GetGameObject().SetActive(false);
}

void UIBase::SetInput(bool on) {
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->interactable = on;
}

bool UIBase::InputOn() const {
    const engine::ui::CanvasGroup* group = _canvasGroup.Get();
    return group == nullptr || group->interactable;
}

} // namespace game
