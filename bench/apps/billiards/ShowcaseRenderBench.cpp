// A whole presented frame of the showcase scene (a table, 16 balls, the guide strip, the 40-widget HUD)
// drawn into a 540 x 1170 target, on SDL's software renderer and on its offscreen OpenGL one. Each
// iteration ends by reading one pixel back, so the frame is really finished.

#include "apps/billiards/Showcase.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/render/OffscreenTarget.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 1170;

// Each bench restarts SDL's video with its own driver.
bool RestartVideo(const char* driver) {
    SDL_VideoQuit();
    // SDL offers its dummy driver only when it is asked for by name in the environment.
    SDL_setenv("SDL_VIDEODRIVER", driver, 1);
    return SDL_VideoInit(driver) == 0;
}

void ReadOnePixel(SDL_Renderer* renderer) {
    Uint32 pixel = 0;
    const SDL_Rect one{kWidth / 2, kHeight / 2, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

void RunFrames(benchmark::State& state, SDL_Renderer* renderer) {
    engine::Engine engine(engine::EngineSettings{}, std::make_unique<engine::SimulatedClock>(0.0));
    showcase::Showcase scene(engine, renderer, 16);
    engine.Frame(); // textures and text are made on the first frame
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 14, 74, 52, 255);
        SDL_RenderClear(renderer);
        engine.Frame();
        ReadOnePixel(renderer);
    }
}

void BM_RenderFrameSoftware(benchmark::State& state) {
    if (!RestartVideo("dummy")) {
        state.SkipWithError(("no dummy video driver: " + std::string(SDL_GetError())).c_str());
        return;
    }
    auto target = engine::render::OffscreenTarget::Create(kWidth, kHeight);
    if (!target) {
        state.SkipWithError(target.ErrorMessage().c_str());
        return;
    }
    RunFrames(state, target.Value()->Native());
}
BENCHMARK(BM_RenderFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_RenderFrameGL(benchmark::State& state) {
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
        RunFrames(state, renderer);
        SDL_DestroyTexture(canvas);
    }
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
}
BENCHMARK(BM_RenderFrameGL)->Unit(benchmark::kMillisecond);

} // namespace
