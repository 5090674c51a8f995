#include "engine/services/NativeDialog.h"

#include "engine/core/Log.h"
#include "engine/platform/MainThreadDispatcher.h"

#include <SDL.h>

#include <utility>

namespace engine {

DesktopNativeDialog::DesktopNativeDialog(MainThreadDispatcher& dispatcher, SDL_Window* window)
    : m_dispatcher(dispatcher), m_window(window) {}

void DesktopNativeDialog::Show(std::string_view title, std::string_view message, ClosedCallback onClosed) {
    m_history.push_back({std::string(title), std::string(message)});
    const Shown& shown = m_history.back();
    bool answered = false;
    if (m_window) {
        // Blocks until the player presses the button, as a modal system dialog does.
        answered = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, shown.title.c_str(),
                                            shown.message.c_str(), m_window) == 0;
        if (!answered)
            Log::Warning("Failed to show the dialog '{}': {}; answering it as closed", shown.title,
                         SDL_GetError());
    }
    if (!answered)
        Log::Info("Dialog '{}': {} [OK]", shown.title, shown.message);
    // The answer always comes at a later frame, never from inside Show.
    if (onClosed)
        m_dispatcher.Post(std::move(onClosed));
}

} // namespace engine
