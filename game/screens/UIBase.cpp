/*
 * Keeps a screen's visibility, input and showing number in step as it is entered, paused, resumed
 * and exited. Entering gives the showing a fresh number and exiting sets it to 0, which lets
 * WhileShown recognise late answers. The pause flag guards SetInput, through which the end of a
 * fade also passes for a screen's own group.
 */
#include "game/screens/UIBase.h"

#include "game/screens/UIAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"

#include <utility>

namespace game {

void UIBase::Init() {
    isInit = true;
    _canvasGroup = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
    GetGameObject().SetActive(false);
}

void UIBase::OnEnter() {
    if (!isInit)
        Init();
    m_showing = ++m_showings;
    m_paused = false;
    GetGameObject().SetActive(true);
}

void UIBase::OnPause() {
    SetInput(false);
    m_paused = true;
}

void UIBase::OnResume() {
    if (!isInit)
        Init();
    // The flag must be cleared first, since SetInput(true) returns early while it is set.
    m_paused = false;
    SetInput(true);
}

void UIBase::OnExit() {
    m_showing = 0;
    m_paused = false;
    GetGameObject().SetActive(false);
}

void UIBase::SetInput(bool on) {
    if (on && m_paused)
        return;
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->interactable = on;
}

void UIBase::InputOnAfterFade(engine::ui::CanvasGroup& group) {
    if (UIBase* screen = group.GetGameObject().GetComponent<UIBase>()) {
        if (screen->_canvasGroup.Get() == &group) {
            screen->SetInput(true);
            return;
        }
    }
    group.interactable = true;
}

bool UIBase::InputOn() const {
    const engine::ui::CanvasGroup* group = _canvasGroup.Get();
    return group == nullptr || group->interactable;
}

// The number is fixed when the wrapper is made: one made in showing 1 is dropped after the exit
// (0) and after the next entry (2).
std::function<void(bool)> UIBase::WhileShown(std::function<void(bool)> callback) {
    if (!callback)
        return {};
    engine::Ref<UIBase> self = this;
    return [self, showing = m_showing, callback = std::move(callback)](bool result) {
        const UIBase* screen = self.Get();
        if (screen == nullptr || showing == 0 || screen->m_showing != showing) {
            engine::Log::Info("An ad answered after its screen closed; the answer is ignored");
            return;
        }
        callback(result);
    };
}

void UIBase::PopUpHideThenExit(engine::GameObject* box) {
    engine::Ref<UIBase> self = this;
    UIAnimation::PopUpScaleHide(
        _canvasGroup.Get(), box != nullptr ? &box->GetTransform() : nullptr,
        [self] {
            // The qualified call skips overrides; an OnExit override that starts this hide would
            // otherwise start it again at each end.
            if (UIBase* screen = self.Get())
                screen->UIBase::OnExit();
        },
        0.0f);
}

} // namespace game
