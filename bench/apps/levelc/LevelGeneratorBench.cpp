// The level generator's throughput on one core. BM_GenerateLayout lays out candidates alone (the spot
// checks); BM_GenerateLevel makes whole levels as a `levelc generate` worker does — layouts tried until the
// solver wins one, the shots fitted to its solution — but without the game's own replay, which adds about
// 0.15 s of a fresh game run per kept level. `levelc generate` runs one such worker per core, so the
// levels per minute on all cores are the items per second here x 60 x the cores.

#include "apps/levelc/generator/LayoutGenerator.h"
#include "apps/levelc/generator/LevelWorker.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using game::GameMode;

levelc::TableCatalogue Tables() {
    auto tables = levelc::TableCatalogue::Load(engine::Resources::Root().parent_path() /
                                                   "content-src/tables/tables.json",
                                               engine::Resources::Root());
    return tables ? std::move(tables).Value() : levelc::TableCatalogue{};
}

// Early, middle and late levels of every mode.
constexpr std::pair<GameMode, int> kLevels[] = {{GameMode::Normal, 4},        {GameMode::Normal, 1000},
                                                {GameMode::Normal, 2040},     {GameMode::TargetBall, 55},
                                                {GameMode::TargetBall, 110},  {GameMode::TargetPocket, 15},
                                                {GameMode::TargetPocket, 30}, {GameMode::Squence, 45},
                                                {GameMode::Squence, 90},      {GameMode::Mixed, 30}};

void BM_GenerateLayout(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const levelc::TableCatalogue tables = Tables();
    int attempt = 0;
    for (auto _ : state) {
        for (const auto& [mode, id] : kLevels) {
            auto layout = levelc::GenerateLayout(tables, {1, mode, id, attempt});
            benchmark::DoNotOptimize(layout);
        }
        ++attempt;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kLevels)));
}
BENCHMARK(BM_GenerateLayout)->Unit(benchmark::kMillisecond);

// Whole levels: an early and a late level of two modes.
constexpr std::pair<GameMode, int> kWholeLevels[] = {
    {GameMode::Normal, 4}, {GameMode::Normal, 2040}, {GameMode::Squence, 20}, {GameMode::TargetBall, 110}};

void BM_GenerateLevel(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const levelc::TableCatalogue tables = Tables();
    auto solver = levelc::LevelSolver::Create(engine::Resources::Root());
    if (!solver) {
        state.SkipWithError(solver.ErrorMessage().c_str());
        return;
    }
    levelc::WorkerSettings settings;
    settings.budget.cpuSeconds = 4.0;
    std::int64_t kept = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        settings.seed = seed++;
        levelc::LevelWorker worker(tables, *solver.Value(), settings);
        for (const auto& [mode, id] : kWholeLevels)
            kept += worker.Generate(mode, id).ok ? 1 : 0;
    }
    const auto levels = state.iterations() * static_cast<std::int64_t>(std::size(kWholeLevels));
    state.SetItemsProcessed(levels);
    state.counters["kept"] = benchmark::Counter(static_cast<double>(kept) / static_cast<double>(levels));
}
BENCHMARK(BM_GenerateLevel)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
