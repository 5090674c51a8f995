// A whole presented frame of the showcase scene (a table, 16 balls, the guide strip, the 40-widget HUD)
// drawn into a 540 x 1170 target, on SDL's software renderer and on its offscreen OpenGL one. Each
// iteration ends by reading one pixel back, so the frame is really finished.

#include "apps/billiards/Showcase.h"

#include "bench/apps/billiards/FrameTargets.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using benchframe::ReadOnePixel;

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
    benchframe::OnSoftware(state, RunFrames);
}
BENCHMARK(BM_RenderFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_RenderFrameGL(benchmark::State& state) {
    benchframe::OnOpenGl(state, RunFrames);
}
BENCHMARK(BM_RenderFrameGL)->Unit(benchmark::kMillisecond);

} // namespace
