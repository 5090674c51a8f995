#include "engine/platform/sdl/AppLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/ui/PointerEvents.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

// The cloth colour an empty frame shows.
constexpr Uint8 kClearR = 14;
constexpr Uint8 kClearG = 74;
constexpr Uint8 kClearB = 52;

constexpr const char* kNoDisplay = "No display found: run with --headless (or set SDL_VIDEODRIVER)";

// The drivers SDL falls back to when no display answers; they never show a window.
bool IsDisplaylessDriver(const char* driver) {
    const std::string_view name = driver ? driver : "";
    return name == "offscreen" || name == "dummy";
}

bool VideoDriverChosen() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    return chosen != nullptr && *chosen != '\0';
}

} // namespace

struct AppLoop::Native {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* canvas = nullptr;
    SDL_Surface* capture = nullptr;
    /// Headless with a screenshot: the picture SDL's software renderer draws into.
    SDL_Surface* software = nullptr;
    bool sdlStarted = false;

    ~Native() {
        if (capture)
            SDL_FreeSurface(capture);
        if (software && renderer) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (software)
            SDL_FreeSurface(software);
        if (canvas)
            SDL_DestroyTexture(canvas);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        if (sdlStarted)
            SDL_Quit();
    }
};

AppLoop::AppLoop(AppOptions options, FramePacer pacer)
    : m_options(std::move(options)), m_pacer(std::move(pacer)), m_native(std::make_unique<Native>()) {}

AppLoop::~AppLoop() = default;

SDL_Renderer* AppLoop::Renderer() const {
    return m_native->renderer;
}

SDL_Window* AppLoop::Window() const {
    return m_native->window;
}

Status AppLoop::Open() {
    if (m_options.headless)
        return m_options.screenshot.empty() ? Status::Success() : CreateSoftwareTarget();
    if (Status started = StartVideo(); !started)
        return started;
    return CreateWindowAndCanvas();
}

Status AppLoop::CreateSoftwareTarget() {
    // Headless frames are drawn only for a screenshot, by the software renderer: byte-stable, no window.
    m_native->software =
        SDL_CreateRGBSurfaceWithFormat(0, m_options.width, m_options.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (m_native->software)
        m_native->renderer = SDL_CreateSoftwareRenderer(m_native->software);
    if (!m_native->renderer)
        return Error{fmt::format("Failed to create the headless picture: {}", SDL_GetError())};
    SDL_SetRenderDrawBlendMode(m_native->renderer, SDL_BLENDMODE_BLEND);
    return Status::Success();
}

Status AppLoop::StartVideo() {
    const bool chosen = VideoDriverChosen();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_lacksDisplay = !chosen;
        if (m_lacksDisplay)
            return Error{kNoDisplay};
        return Error{fmt::format("Failed to start video: {}", SDL_GetError())};
    }
    m_native->sdlStarted = true;
    // Without a display SDL still starts, on a driver that shows nothing: a window there would run unseen.
    if (!chosen && IsDisplaylessDriver(SDL_GetCurrentVideoDriver())) {
        m_lacksDisplay = true;
        return Error{kNoDisplay};
    }
    return Status::Success();
}

Status AppLoop::CreateWindowAndCanvas() {
    // Portrait window scaled down to fit the desktop, never up.
    float scale = 1.0f;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0)
        scale = std::min(1.0f, 0.9f * static_cast<float>(mode.h) / static_cast<float>(m_options.height));
    const int w = std::max(1, static_cast<int>(static_cast<float>(m_options.width) * scale));
    const int h = std::max(1, static_cast<int>(static_cast<float>(m_options.height) * scale));
    m_native->window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_native->window)
        return Error{fmt::format("Failed to open the window: {}", SDL_GetError())};
    m_native->renderer =
        SDL_CreateRenderer(m_native->window, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!m_native->renderer)
        m_native->renderer = SDL_CreateRenderer(m_native->window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_native->renderer)
        return Error{fmt::format("Failed to create a renderer: {}", SDL_GetError())};
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_native->renderer, &info) == 0)
        Log::Info("Window {} x {} on the {} video driver, {} renderer", w, h, SDL_GetCurrentVideoDriver(),
                  info.name);
    // Drawing and mouse positions are in interface units; the frame fills the window with bars where the
    // window's shape differs.
    SDL_RenderSetLogicalSize(m_native->renderer, m_options.width, m_options.height);
    if (m_options.screenshot.empty())
        return Status::Success();
    // A run that saves its last frame draws onto a canvas of exactly the interface size and copies it to
    // the window. Only then: with a software renderer the extra copy costs a good part of a core.
    m_native->canvas = SDL_CreateTexture(m_native->renderer, SDL_PIXELFORMAT_RGBA8888,
                                         SDL_TEXTUREACCESS_TARGET, m_options.width, m_options.height);
    if (!m_native->canvas)
        return Error{fmt::format("Failed to create the frame canvas: {}", SDL_GetError())};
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
        // A window shown again, resized or whose picture was lost draws a fresh frame.
        if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
            event.type == SDL_RENDER_DEVICE_RESET)
            engine.RequestRedraw();
        TakePointerEvent(event);
    }
    return true;
}

bool AppLoop::TakePointerEvent(const SDL_Event& event) {
    if (m_pointers == nullptr)
        return false;
    const bool taken = QueuePointerEvent(event);
    if (taken)
        RequestRedraw(); // what the pointer touches may change its look
    return taken;
}

bool AppLoop::QueuePointerEvent(const SDL_Event& event) {
    // The renderer's logical size makes SDL report mouse positions in interface pixels already.
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT || m_buttonDown)
            return false;
        m_buttonDown = true;
        m_pointers->Push({ui::PointerAction::Down,
                          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}});
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || !m_buttonDown)
            return false;
        m_buttonDown = false;
        m_pointers->Push({ui::PointerAction::Up,
                          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}});
        return true;
    case SDL_MOUSEMOTION:
        m_pointers->Push({ui::PointerAction::Move,
                          {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}});
        return true;
    default:
        return false;
    }
}

Status AppLoop::Run(Engine& engine) {
    m_pacer.Restart();
    // Render on demand: a frame in which nothing shown changed draws and presents nothing, and the
    // picture drawn last stays on the canvas (and in the window) until something does.
    engine.SetRenderOnDemand(true, [this] { BeginFrame(); });
    for (std::int64_t frame = 0; !m_options.frames || frame < *m_options.frames; ++frame) {
        if (!PumpEvents(engine) || engine.QuitRequested())
            break;
        engine.Frame();
        if (!m_native->renderer)
            continue;
        if (engine.FrameDrawn()) {
            PresentFrame();
            ++m_presents;
        }
        if (!m_options.headless)
            m_pacer.EndFrame();
    }
    engine.SetRenderOnDemand(false);
    if (!m_options.screenshot.empty())
        return SaveScreenshot();
    return Status::Success();
}

void AppLoop::BeginFrame() {
    if (!m_native->renderer)
        return;
    SDL_SetRenderTarget(m_native->renderer, m_native->canvas);
    SDL_SetRenderDrawColor(m_native->renderer, kClearR, kClearG, kClearB, 255);
    SDL_RenderClear(m_native->renderer);
}

void AppLoop::PresentFrame() {
    SDL_Renderer* renderer = m_native->renderer;
    // Headless the software picture is the frame; the screenshot reads it at the end.
    if (m_native->software)
        return;
    if (!m_native->canvas) {
        SDL_RenderPresent(renderer);
        return;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, m_native->canvas, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

void AppLoop::CaptureFrame() {
    if (!m_native->capture)
        m_native->capture =
            SDL_CreateRGBSurfaceWithFormat(0, m_options.width, m_options.height, 24, SDL_PIXELFORMAT_RGB24);
    if (!m_native->capture)
        return;
    // The canvas (or the software picture) still holds the last frame drawn, at interface size. Colour
    // without alpha: the saved picture is opaque whatever was drawn.
    if (m_native->canvas)
        SDL_SetRenderTarget(m_native->renderer, m_native->canvas);
    SDL_RenderReadPixels(m_native->renderer, nullptr, SDL_PIXELFORMAT_RGB24, m_native->capture->pixels,
                         m_native->capture->pitch);
    if (m_native->canvas)
        SDL_SetRenderTarget(m_native->renderer, nullptr);
}

Status AppLoop::SaveScreenshot() {
    if (m_native->renderer && m_presents > 0)
        CaptureFrame();
    SDL_Surface* surface = m_native->capture;
    SDL_Surface* blank = nullptr;
    if (!surface) {
        // Headless there is nothing drawn yet: the frame is the empty table colour at interface size.
        blank =
            SDL_CreateRGBSurfaceWithFormat(0, m_options.width, m_options.height, 24, SDL_PIXELFORMAT_RGB24);
        if (blank)
            SDL_FillRect(blank, nullptr, SDL_MapRGB(blank->format, kClearR, kClearG, kClearB));
        surface = blank;
    }
    if (!surface)
        return Error{
            fmt::format("Failed to save screenshot '{}': {}", m_options.screenshot.string(), SDL_GetError())};
    const int rc = IMG_SavePNG(surface, m_options.screenshot.string().c_str());
    if (blank)
        SDL_FreeSurface(blank);
    if (rc != 0)
        return Error{
            fmt::format("Failed to save screenshot '{}': {}", m_options.screenshot.string(), IMG_GetError())};
    return Status::Success();
}

} // namespace engine
