#pragma once

// The two renderers a frame bench draws with, into a 540 x 1170 target: SDL's software renderer on the
// dummy video driver, and its OpenGL renderer on the offscreen driver. Each bench restarts SDL's video with
// its own driver, and each iteration ends by reading one pixel back, so the frame is really finished.

#include "engine/render/OffscreenTarget.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

namespace benchframe {

inline constexpr int kWidth = 540;
inline constexpr int kHeight = 1170;

inline bool RestartVideo(const char* driver) {
    SDL_VideoQuit();
    // SDL offers its dummy driver only when it is asked for by name in the environment.
    SDL_setenv("SDL_VIDEODRIVER", driver, 1);
    return SDL_VideoInit(driver) == 0;
}

inline void ReadOnePixel(SDL_Renderer* renderer) {
    Uint32 pixel = 0;
    const SDL_Rect one{kWidth / 2, kHeight / 2, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

/// Runs `frames(state, renderer)` on the software renderer.
template <typename Frames> void OnSoftware(benchmark::State& state, Frames frames) {
    if (!RestartVideo("dummy")) {
        state.SkipWithError(("no dummy video driver: " + std::string(SDL_GetError())).c_str());
        return;
    }
    auto target = engine::render::OffscreenTarget::Create(kWidth, kHeight);
    if (!target) {
        state.SkipWithError(target.ErrorMessage().c_str());
        return;
    }
    frames(state, target.Value()->Native());
}

/// Runs `frames(state, renderer)` on the OpenGL renderer of a hidden window, drawing into a target texture.
template <typename Frames> void OnOpenGl(benchmark::State& state, Frames frames) {
    if (!RestartVideo("offscreen")) {
        state.SkipWithError(("no offscreen video driver: " + std::string(SDL_GetError())).c_str());
        return;
    }
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    SDL_Texture* canvas = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888,
                                                       SDL_TEXTUREACCESS_TARGET, kWidth, kHeight)
                                   : nullptr;
    if (canvas == nullptr) {
        state.SkipWithError(("no OpenGL renderer: " + std::string(SDL_GetError())).c_str());
    } else {
        SDL_SetRenderTarget(renderer, canvas);
        frames(state, renderer);
        SDL_DestroyTexture(canvas);
    }
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
}

} // namespace benchframe
