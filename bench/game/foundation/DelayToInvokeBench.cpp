// The frame cost of many pending delayed actions.

#include "game/foundation/DelayToInvoke.h"

#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times engine frames with ten thousand delayed actions waiting, and separately the scheduling of
// that many followed by one frame. The scheduling calls are not handed the engine, so each body
// creates it first.
void BM_Frame10000PendingDelayedActions(benchmark::State& state) {
    engine::Engine engine(engine::EngineSettings{}, std::make_unique<engine::SimulatedClock>(0.0));
    int fired = 0;
    // A million seconds is over eleven days of engine time, which keeps the actions waiting.
    for (int i = 0; i < 10000; ++i)
        game::DelayToInvoke::DelayToInvokeBySecond([&fired] { ++fired; }, 1.0e6f);
    engine.Frame();
    for (auto _ : state)
        engine.Frame();
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_Frame10000PendingDelayedActions)->Unit(benchmark::kMicrosecond);

void BM_Schedule10000DelayedActions(benchmark::State& state) {
    engine::Engine engine(engine::EngineSettings{}, std::make_unique<engine::SimulatedClock>(0.0));
    for (auto _ : state) {
        // With a one-frame delay and a frame per iteration, the backlog does not grow with the
        // iteration count.
        for (int i = 0; i < 10000; ++i)
            game::DelayToInvoke::DelayToInvokeByFrame([] {}, 1);
        engine.Frame();
    }
}
BENCHMARK(BM_Schedule10000DelayedActions)->Unit(benchmark::kMillisecond);

} // namespace
