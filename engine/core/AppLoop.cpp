/*
 * Opens an SDL window and drives the engine frame by frame: handle events, clear, run
 * Engine::Frame, read the picture back if a screenshot is wanted, then present. Open comes before
 * Run, which draws only if a renderer exists; headless, the same loop just steps the engine. The
 * latest captured picture stays in Native until SaveScreenshot writes it after the loop.
 */
#include "engine/core/AppLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace engine {
namespace {

// The cloth colour an empty frame shows.
constexpr Uint8 kClearR = 14;
constexpr Uint8 kClearG = 74;
constexpr Uint8 kClearB = 52;

} // namespace

struct AppLoop::Native {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* capture = nullptr;
    bool sdlStarted = false;

    // Releases in reverse order of creation, with SDL_Quit last because the other calls need SDL
    // running. The checks let it clean up after an Open that failed halfway.
    ~Native() {
        if (capture)
            SDL_FreeSurface(capture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        if (sdlStarted)
            SDL_Quit();
    }
};

AppLoop::AppLoop(AppOptions options) : m_options(std::move(options)), m_native(std::make_unique<Native>()) {}

AppLoop::~AppLoop() = default;

void* AppLoop::NativeRenderer() const {
    return m_native->renderer;
}

Status AppLoop::Open() {
    if (m_options.headless)
        return Status::Success();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Error{fmt::format("Failed to start video: {}", SDL_GetError())};
    // Recorded at once, so SDL_Quit still runs if a later step of Open fails.
    m_native->sdlStarted = true;

    // Portrait window scaled down to fit the desktop, never up.
    float scale = 1.0f;
    SDL_DisplayMode mode;
    // With the default height of 1170, a desktop 1080 high gives 0.9 * 1080 / 1170, about 0.83,
    // and a window 448 wide; one 1440 high gives more than 1 and is capped at 1. If the mode can't
    // be read, the scale stays 1.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0)
        scale = std::min(1.0f, 0.9f * static_cast<float>(mode.h) / static_cast<float>(m_options.height));
    const int w = std::max(1, static_cast<int>(static_cast<float>(m_options.width) * scale));
    const int h = std::max(1, static_cast<int>(static_cast<float>(m_options.height) * scale));
    m_native->window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_native->window)
        return Error{fmt::format("Failed to open the window: {}", SDL_GetError())};
    // If no renderer with vsync can be made, the next attempt accepts a software one without
    // asking for vsync.
    m_native->renderer = SDL_CreateRenderer(m_native->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!m_native->renderer)
        m_native->renderer = SDL_CreateRenderer(m_native->window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_native->renderer)
        return Error{fmt::format("Failed to create a renderer: {}", SDL_GetError())};
    // Drawing stays in interface units whatever the window's real size; SDL scales the result to
    // fit.
    SDL_RenderSetLogicalSize(m_native->renderer, m_options.width, m_options.height);
    return Status::Success();
}

bool AppLoop::PumpEvents(Engine& engine) {
    if (m_options.headless)
        return true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            engine.RequestQuit();
            return false;
        }
    }
    return true;
}

Status AppLoop::Run(Engine& engine) {
    // A count of 3 runs frames 0 to 2, and a count of 0 runs none but still reaches the screenshot
    // step below.
    for (std::int64_t frame = 0; !m_options.frames || frame < *m_options.frames; ++frame) {
        // Tested before a frame begins, so a frame during which a quit is requested is still
        // finished and presented.
        if (!PumpEvents(engine) || engine.QuitRequested())
            break;
        if (m_native->renderer) {
            SDL_SetRenderDrawColor(m_native->renderer, kClearR, kClearG, kClearB, 255);
            SDL_RenderClear(m_native->renderer);
        }
        engine.Frame();
        if (m_native->renderer) {
            // The back buffer is undefined after presenting: read the frame back first.
            if (!m_options.screenshot.empty())
                CaptureFrame();
            SDL_RenderPresent(m_native->renderer);
        }
    }
    if (!m_options.screenshot.empty())
        return SaveScreenshot();
    return Status::Success();
}

// Runs on every frame when a screenshot is wanted, because a quit can make any frame the last. The
// surface is reused and made anew only when the output size, in pixels rather than interface
// units, changes.
void AppLoop::CaptureFrame() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_native->renderer, &w, &h);
    if (!m_native->capture || m_native->capture->w != w || m_native->capture->h != h) {
        if (m_native->capture)
            SDL_FreeSurface(m_native->capture);
        m_native->capture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    }
    if (m_native->capture)
        SDL_RenderReadPixels(m_native->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, m_native->capture->pixels,
                             m_native->capture->pitch);
}

Status AppLoop::SaveScreenshot() const {
    SDL_Surface* surface = m_native->capture;
    SDL_Surface* blank = nullptr;
    if (!surface) {
        // Headless there is nothing drawn yet: the frame is the empty table colour at interface size.
        blank =
            SDL_CreateRGBSurfaceWithFormat(0, m_options.width, m_options.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (blank)
            SDL_FillRect(blank, nullptr, SDL_MapRGBA(blank->format, kClearR, kClearG, kClearB, 255));
        surface = blank;
    }
    if (!surface)
        return Error{
            fmt::format("Failed to save screenshot '{}': {}", m_options.screenshot.string(), SDL_GetError())};
    const int rc = IMG_SavePNG(surface, m_options.screenshot.string().c_str());
    // Only the blank is freed here, and before the result is checked so that both outcomes release
    // it; the captured surface belongs to Native.
    if (blank)
        SDL_FreeSurface(blank);
    if (rc != 0)
        return Error{
            fmt::format("Failed to save screenshot '{}': {}", m_options.screenshot.string(), IMG_GetError())};
    return Status::Success();
}

} // namespace engine
