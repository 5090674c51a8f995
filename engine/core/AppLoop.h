#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Engine;

/// How the game runs: in a window, or headless at a fixed frame time as fast as the CPU allows.
struct AppOptions {
    bool headless = false;
    /// Stop after this many frames (none: run until the window closes or a quit is requested).
    std::optional<std::int64_t> frames;
    /// Save the last frame here as PNG.
    std::filesystem::path screenshot;
    std::string title = "Billiards";
    /// Interface size in units; the window is scaled to fit the desktop.
    int width = 540;
    int height = 1170;
};

/// The platform side of the frame loop: the window, its events and presenting frames. Rendering
/// systems draw through the Render phase of the engine; this only clears, presents and reads back.
class AppLoop {
public:
    explicit AppLoop(AppOptions options);
    ~AppLoop();
    AppLoop(const AppLoop&) = delete;
    AppLoop& operator=(const AppLoop&) = delete;

    /// Opens the window (nothing headless); the error says what SDL refused.
    Status Open();
    /// Runs frames until the window closes, a quit is requested or the frame count is reached, then
    /// writes the screenshot when one was asked for.
    Status Run(Engine& engine);

    /// The SDL renderer as an opaque pointer for the render layer (null headless).
    [[nodiscard]] void* NativeRenderer() const;
    [[nodiscard]] const AppOptions& Options() const { return m_options; }

private:
    bool PumpEvents(Engine& engine);
    void CaptureFrame();
    Status SaveScreenshot() const;

    AppOptions m_options;
    struct Native;
    std::unique_ptr<Native> m_native;
};

} // namespace engine
