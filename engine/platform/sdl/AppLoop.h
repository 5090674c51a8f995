#pragma once

#include "engine/core/FramePacer.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;
namespace ui {
class PointerQueue;
}

/// How the game runs: in a window, or headless at a fixed frame time as fast as the CPU allows.
struct AppOptions {
    bool headless = false;
    /// Stop after this many frames (none: run until the window closes or a quit is requested).
    std::optional<std::int64_t> frames;
    /// Save the last frame here as PNG, always at the interface size and fully opaque.
    std::filesystem::path screenshot;
    std::string title = "Billiards";
    /// Interface size in units; the window is scaled to fit the desktop.
    int width = 540;
    int height = 1170;
};

/// The SDL side of the frame loop: the window and its renderer, the event poll feeding the engine, the
/// present, the screenshot read-back and the pacing of a windowed run. The engine's Render phase draws
/// with the renderer in interface units (its logical size); a run that saves a screenshot draws onto a
/// canvas of exactly the interface size, which the present then scales into the window.
class AppLoop {
public:
    /// A windowed run sleeps the rest of each frame of this length.
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit AppLoop(AppOptions options, FramePacer pacer = FramePacer(kFrameSeconds));
    ~AppLoop();
    AppLoop(const AppLoop&) = delete;
    AppLoop& operator=(const AppLoop&) = delete;

    /// Opens the window (nothing headless); the error says what SDL refused. A windowed start without a
    /// display (SDL could only pick its offscreen or dummy driver, and none was asked for) is refused, and
    /// LacksDisplay then answers true.
    Status Open();
    /// Runs frames until the window closes, a quit is requested or the frame count is reached, then
    /// writes the screenshot (the last picture drawn) when one was asked for. Frames are drawn on demand:
    /// only the first and those in which something shown changed (Engine::RequestRedraw: a moved object,
    /// a running animation, pointer input, the window exposed or resized, a scene load) draw and present;
    /// the others still take their 1/60 s.
    Status Run(Engine& engine);
    /// Frames drawn and presented by the runs so far.
    [[nodiscard]] std::int64_t Presents() const { return m_presents; }

    /// True once Open was refused for want of a display.
    [[nodiscard]] bool LacksDisplay() const { return m_lacksDisplay; }
    /// Where the mouse goes as the one pointer (left button; positions in interface pixels); none: the
    /// mouse is ignored.
    void SetPointerQueue(ui::PointerQueue* queue) { m_pointers = queue; }
    /// Turns one window event into pointer input (asking for a redraw); answers whether it was pointer
    /// input.
    bool TakePointerEvent(const SDL_Event& event);

    /// The renderer the render layer draws with (headless: only for a screenshot, else null).
    [[nodiscard]] SDL_Renderer* Renderer() const;
    /// The game window once opened (none headless); system dialogs belong to it.
    [[nodiscard]] SDL_Window* Window() const;
    [[nodiscard]] const AppOptions& Options() const { return m_options; }

private:
    Status CreateSoftwareTarget();
    Status StartVideo();
    Status CreateWindowAndCanvas();
    bool PumpEvents(Engine& engine);
    void BeginFrame();
    void PresentFrame();
    void CaptureFrame();
    bool QueuePointerEvent(const SDL_Event& event);
    Status SaveScreenshot();

    AppOptions m_options;
    FramePacer m_pacer;
    bool m_lacksDisplay = false;
    ui::PointerQueue* m_pointers = nullptr;
    bool m_buttonDown = false;
    std::int64_t m_presents = 0;
    struct Native;
    std::unique_ptr<Native> m_native;
};

} // namespace engine
