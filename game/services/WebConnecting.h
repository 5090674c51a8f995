#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

#include <functional>
#include <string>

namespace game {

/// A connection wait: a dimmed layer that shows after a delay, and over it a popup with two lines of
/// message, a retry button and (when asked) a close button. Each button closes the popup, then runs its
/// action.
class WebConnecting : public engine::Component {
public:
    // Layout data.
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::CanvasGroup> popGroup;
    engine::Ref<engine::GameObject> close_go;
    engine::Ref<engine::ui::Label> error_msg_1;
    engine::Ref<engine::ui::Label> error_msg_2;
    /// Seconds before the dimmed layer shows.
    float show_delay = 0.0f;

    std::function<void()> retry_action;
    std::function<void()> close_action;

    /// Switches the overlay on and fades the layer in after the delay; the popup starts closed.
    void Show(float delay);
    /// Opens the popup, unless one is open: the close button shown or not, the messages and the actions.
    void ShowPop(bool showClose, const std::string& message1, const std::string& message2,
                 std::function<void()> onRetry, std::function<void()> onClose);
    /// Closes an open popup.
    void DismissPop();
    void OnRetryBtnClick();
    void OnCloseBtnClick();
    /// Fades the layer out and switches the overlay off.
    void Hide();
    /// Hide after the delay, then the callback.
    void HideDelay(float delay, std::function<void()> callback);

    [[nodiscard]] bool IsPopShowed() const { return isPopShowed; }

private:
    void fadeOut(float delay, std::function<void()> callback);

    bool isPopShowed = false;
};

} // namespace game
