/*
 * Drives the connection wait through two canvas groups: the dimmed layer, moved by Show and
 * fadeOut, and the popup, moved by ShowPop and DismissPop. Before a group is animated, the tweens
 * on its object are killed, so an older movement does not compete with the new one. A group takes
 * input only once its opening animation has completed, and loses it as soon as closing starts.
 * isPopShowed allows one open popup at a time.
 */
#include "game/services/WebConnecting.h"

#include "game/billiards/BillardSound.h"
#include "game/screens/UITweens.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"

namespace game {

namespace {

constexpr float kPanelFromScale = 0.4f;

void ClickSound() {
    BillardSound::Instance().PlayUIButtonClick();
}

} // namespace

void WebConnecting::Show(float delay) {
    show_delay = delay;
    GetGameObject().SetActive(true);
    if (engine::ui::CanvasGroup* dim = canvasGroup.Get()) {
        engine::Tweens::Kill(dim->GetGameObject());
        dim->interactable = false;
        engine::Ref<engine::ui::CanvasGroup> ref = dim;
        UITweens::Fade(*dim, 1.0f, 0.15f).SetDelay(delay).OnComplete([ref] {
            if (ref)
                ref->interactable = true;
        });
    }
    // Cleared even if the last popup was never dismissed; otherwise the next ShowPop would return
    // early and show nothing.
    isPopShowed = false;
    if (engine::ui::CanvasGroup* panel = popGroup.Get()) {
        engine::Tweens::Kill(panel->GetGameObject());
        panel->interactable = false;
        panel->alpha = 0.0f;
        panel->GetTransform().SetLocalScale(glm::vec3(kPanelFromScale));
    }
}

void WebConnecting::ShowPop(bool showClose, const std::string& message1, const std::string& message2,
                            std::function<void()> onRetry, std::function<void()> onClose) {
    // A call while the popup is open is dropped whole: the earlier messages and actions stand.
    if (isPopShowed)
        return;
    isPopShowed = true;
    if (engine::GameObject* close = close_go.Get())
        close->SetActive(showClose);
    if (engine::ui::Label* first = error_msg_1.Get())
        first->SetText(message1);
    if (engine::ui::Label* second = error_msg_2.Get())
        second->SetText(message2);
    retry_action = std::move(onRetry);
    close_action = std::move(onClose);
    engine::ui::CanvasGroup* panel = popGroup.Get();
    if (panel == nullptr)
        return;
    engine::Tweens::Kill(panel->GetGameObject());
    panel->interactable = false;
    panel->alpha = 0.0f;
    engine::Transform& box = panel->GetTransform();
    box.SetLocalScale(glm::vec3(kPanelFromScale));
    engine::Ref<engine::ui::CanvasGroup> ref = panel;
    UITweens::Fade(*panel, 1.0f, 0.2f);
    // The scale outlasts the fade, 0.24 s against 0.2 s, so its completion is the one that opens
    // the input.
    engine::Tweens::Scale(box, 1.0f, 0.24f).SetEase(engine::Ease::OutBack).OnComplete([ref] {
        if (ref)
            ref->interactable = true;
    });
}

void WebConnecting::DismissPop() {
    if (!isPopShowed)
        return;
    isPopShowed = false;
    engine::ui::CanvasGroup* panel = popGroup.Get();
    if (panel == nullptr)
        return;
    panel->interactable = false;
    engine::Tweens::Kill(panel->GetGameObject());
    // The fade can stop at 0.2 because the scale reaches 0 in the same 0.2 s. ShowPop resets both
    // before the next opening.
    UITweens::Fade(*panel, 0.2f, 0.2f);
    engine::Tweens::Scale(panel->GetTransform(), 0.0f, 0.2f).SetEase(engine::Ease::InBack);
}

void WebConnecting::OnRetryBtnClick() {
    ClickSound();
    DismissPop();
    // Run from a copy and after the popup has closed, so the action may call ShowPop, which
    // replaces retry_action, while it is still running.
    if (auto action = retry_action)
        action();
}

void WebConnecting::OnCloseBtnClick() {
    ClickSound();
    DismissPop();
    if (auto action = close_action)
        action();
}

void WebConnecting::Hide() {
    fadeOut(0.0f, {});
}

void WebConnecting::HideDelay(float delay, std::function<void()> callback) {
    fadeOut(delay, std::move(callback));
}

void WebConnecting::fadeOut(float delay, std::function<void()> callback) {
    engine::Ref<engine::GameObject> overlay = &GetGameObject();
    auto finish = [overlay, callback = std::move(callback)] {
        // Switched off before the callback runs, so a callback that calls Show again is not
        // undone.
        if (engine::GameObject* object = overlay.Get())
            object->SetActive(false);
        if (callback)
            callback();
    };
    engine::ui::CanvasGroup* dim = canvasGroup.Get();
    // With no layer there is nothing to fade: the overlay closes and the callback runs at once,
    // whatever the delay.
    if (dim == nullptr) {
        finish();
        return;
    }
    dim->interactable = false;
    engine::Tweens::Kill(dim->GetGameObject());
    engine::Tween fade = UITweens::Fade(*dim, 0.0f, 0.15f);
    if (delay > 0.0f)
        fade.SetDelay(delay);
    fade.OnComplete(std::move(finish));
}

} // namespace game
