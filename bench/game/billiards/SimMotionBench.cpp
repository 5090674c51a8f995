// The ball motion model alone: one fixed step of 16 moving balls.
#include "game/billiards/BillardStatus.h"
#include "game/billiards/GamePhysics.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace {

using game::BillardState;
using game::BillardStatus;
using game::GamePhysics;

// Times the motion model by itself, with no engine, table or contacts. Each ball's start depends
// only on its index, so runs repeat exactly; the benchmark installs the settings, then advances
// sixteen balls a step and replaces any that stops, inside the timed loop.
BillardStatus Struck(int i) {
    // Sixteen steps of 0.39 rad make 6.24, just under a full turn, so the headings fan round the
    // circle at an equal speed of 3.
    const float angle = 0.39f * static_cast<float>(i);
    const glm::vec3 velocity{std::sin(angle) * 3.0f, 0.0f, std::cos(angle) * 3.0f};
    const glm::vec3 spin{10.0f * static_cast<float>(i % 3), 20.0f - static_cast<float>(i), 0.0f};
    return BillardStatus("ball", BillardState::sliding, {0.01f * i, 0.0f, 0.0f}, {}, velocity, spin);
}

void BM_MotionModel16(benchmark::State& state) {
    GamePhysics settings;
    settings._distance_scale = 1.0f;
    settings._u_r = 0.045f;
    settings._drag_v = 0.002f;
    settings._u_sp_fraction = 1.0f;
    // The update below is a static call that takes no settings, so they are installed first, with
    // the same 0.02 step.
    GamePhysics::Install(settings, 0.02f);
    std::array<BillardStatus, 16> balls;
    for (int i = 0; i < 16; ++i)
        balls[static_cast<std::size_t>(i)] = Struck(i);
    for (auto _ : state) {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            GamePhysics::UpdateBallStatusDiscretization(0.02f, balls[i]);
            if (balls[i].state() == BillardState::stationary)
                balls[i] = Struck(static_cast<int>(i)); // keep all 16 moving
        }
        benchmark::DoNotOptimize(balls);
    }
}
BENCHMARK(BM_MotionModel16);

} // namespace
