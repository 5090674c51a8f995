#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;

namespace engine {

class MainThreadDispatcher;

/// The system's message box with a title, a message and one button.
class NativeDialog {
public:
    using ClosedCallback = std::function<void()>;

    virtual ~NativeDialog() = default;
    /// Shows the message; onClosed (optional) runs on the main thread at a later frame, after the player
    /// has pressed the button.
    virtual void Show(std::string_view title, std::string_view message, ClosedCallback onClosed = {}) = 0;
};

/// The desktop's dialog: a system message box over the game window; with no window (headless), the
/// dialog is logged and answered at once, as if the player had pressed the button.
class DesktopNativeDialog final : public NativeDialog {
public:
    /// A dialog that was asked for, kept for headless runs and tests.
    struct Shown {
        std::string title;
        std::string message;
    };

    /// The dispatcher must outlive the dialog; the window may be none.
    explicit DesktopNativeDialog(MainThreadDispatcher& dispatcher, SDL_Window* window = nullptr);

    /// The window the message box belongs to; none switches to the headless answer.
    void SetWindow(SDL_Window* window) { m_window = window; }

    void Show(std::string_view title, std::string_view message, ClosedCallback onClosed = {}) override;

    /// Every dialog shown so far, in order.
    [[nodiscard]] const std::vector<Shown>& History() const { return m_history; }

private:
    MainThreadDispatcher& m_dispatcher;
    SDL_Window* m_window;
    std::vector<Shown> m_history;
};

} // namespace engine
