// The level solver on a few fixed hand-made levels: the time to find a win of one level (the search, each
// shot simulated from a restored position, and the replay that confirms the win), and the shots it
// simulates a second.

#include "apps/levelc/solver/LevelSolver.h"

#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/DataSettings.h"
#include "game/foundation/model/ApplicationModel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// MODE:ID of the levels, by the benchmark's argument.
constexpr int kLevels[][2] = {{0, 2}, {0, 3}, {3, 1}, {4, 1}};

void BM_SolveLevel(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const int* ref = kLevels[state.range(0)];
    auto settings = engine::Settings::Load(engine::Resources::Root() / "settings.json", {});
    if (!settings) {
        state.SkipWithError(settings.ErrorMessage().c_str());
        return;
    }
    game::DataSettings::From(settings.Value()).Apply();
    game::DataBase::ResetLoadedData();
    auto solver = levelc::LevelSolver::Create(engine::Resources::Root());
    const std::optional<game::LevelData> level = game::DataBase::LoadLevelData(ref[0], ref[1]);
    if (!solver || !level) {
        state.SkipWithError("the content or the level is missing");
        return;
    }
    state.SetLabel(std::to_string(ref[0]) + ":" + std::to_string(ref[1]));
    double simulations = 0.0;
    double cpu = 0.0;
    for (auto _ : state) {
        const levelc::Solution found = solver.Value()->Solve(*level, {30.0, 4}, 1);
        if (!found.won) {
            state.SkipWithError("no win found");
            break;
        }
        simulations += found.simulations;
        cpu += found.cpuSeconds;
        engine::ResetInstallSlots();
    }
    state.counters["simulations"] = benchmark::Counter(simulations, benchmark::Counter::kAvgIterations);
    state.counters["simulationsPerSecond"] = benchmark::Counter(cpu > 0.0 ? simulations / cpu : 0.0);
    game::DataBase::ResetLoadedData();
    game::ApplicationModel::Reset();
}
BENCHMARK(BM_SolveLevel)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
