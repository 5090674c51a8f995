// The whole ball simulation on the classic six-pocket table: one fixed step of 16 moving balls (model,
// impulses, contacts, triggers, transform sync) and a full 16-ball break until every ball rests.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/Table.h"
#include "game/billiards/TableData.h"
#include "tests/support/PhysicsScenes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Times the full ball simulation, per fixed step and per complete break. The derived ball makes
// the fixed update callable from outside, so the scene drives each tick by hand instead of running
// engine frames. The scene owns the world and the engine and keeps pointers to the balls. One
// benchmark strikes stopped balls again between steps to hold the load up; the other builds a new
// scene per iteration and steps it until nothing moves.
class Ball : public game::BillardPhysics {
public:
    using game::BillardPhysics::FixedUpdate;
};

// The shipped settings, the classic table and 16 balls racked as the physics layer's scene racks them.
class Break {
public:
    Break() : m_engine(engine::EngineSettings{}, std::make_unique<engine::SimulatedClock>(0.0)) {
        engine::Log::SetEnabled(false);
        auto settings = game::GamePhysics::LoadSettingsAsset();
        // If the settings do not load, default ones are installed. The 0.02 matches the step given
        // to the world in Step.
        game::GamePhysics::Install(settings.Ok() ? settings.Value() : game::GamePhysics{}, 0.02f);
        auto data = game::TableData::Load(1);
        // If the table data does not load, no table is built and the balls are still racked.
        if (data.Ok())
            (void)game::Table::Build(data.Value(), m_world);
        for (glm::vec2 spot : scenes::RackPositions()) {
            // The vector's size serves as the next index, so ball i is named and numbered i. This
            // relies on the push_back coming last in the loop.
            engine::GameObject* object = engine::GameObject::Create("ball_" + std::to_string(m_balls.size()));
            object->AddComponent<game::Billard>()->Init(static_cast<int>(m_balls.size()),
                                                        game::BillardNormalType::Goal);
            Ball* ball = object->AddComponent<Ball>();
            ball->Initialize(m_world);
            // Rack spots are drawn in by 0.88, so x = 0.5 lands at 0.44. Restrike uses the same
            // factor to put a ball back on its starting spot.
            ball->InitPosition({spot.x * 0.88f, 0.0f, spot.y * 0.88f}, false);
            m_balls.push_back(ball);
        }
    }
    void StrikeAll(std::uint32_t seed) {
        const auto velocities = scenes::ScatterVelocities(m_balls.size(), seed);
        for (std::size_t i = 0; i < m_balls.size(); ++i)
            m_balls[i]->CueStrike({velocities[i].x, 0.0f, velocities[i].y}, {});
    }
    // Only ball 0 is struck, straight along z; the others move only once something hits them.
    void StrikeCue() { m_balls[0]->CueStrike({0.0f, 0.0f, 4.44f}, {}); }
    void Step() {
        // Every ball updates before the single world step, so the world sees all of them at the
        // same tick.
        for (Ball* ball : m_balls)
            ball->FixedUpdate();
        m_world.Step(0.02f);
    }
    // A pocketed ball counts as finished, otherwise one sunk ball would keep the break from
    // ending.
    [[nodiscard]] bool AnyMoving() const {
        for (const Ball* ball : m_balls) {
            if (ball->state() != game::BillardState::stationary &&
                ball->state() != game::BillardState::pocketed)
                return true;
        }
        return false;
    }
    void Restrike(std::uint32_t seed) {
        const auto velocities = scenes::ScatterVelocities(m_balls.size(), seed);
        const auto spots = scenes::RackPositions();
        for (std::size_t i = 0; i < m_balls.size(); ++i) {
            // The state is read once, before InitPosition can change it, so a pocketed ball is
            // both put back and struck. Balls still rolling are left alone.
            const game::BillardState state = m_balls[i]->state();
            if (state == game::BillardState::pocketed)
                m_balls[i]->InitPosition({spots[i].x * 0.88f, 0.0f, spots[i].y * 0.88f}, false);
            if (state == game::BillardState::stationary || state == game::BillardState::pocketed)
                m_balls[i]->CueStrike({velocities[i].x, 0.0f, velocities[i].y}, {});
        }
    }
    [[nodiscard]] std::size_t MovingCount() const {
        std::size_t n = 0;
        for (const Ball* ball : m_balls)
            n += ball->state() != game::BillardState::stationary &&
                 ball->state() != game::BillardState::pocketed;
        return n;
    }

private:
    // The world outlives the engine, whose teardown still destroys the balls' bodies.
    game::BillardWorld m_world;
    engine::Engine m_engine;
    // Not owned here; ball i sits at index i, which the spots and velocities also rely on.
    std::vector<Ball*> m_balls;
};

void BM_FixedStep16Moving(benchmark::State& state) {
    Break scene;
    scene.StrikeAll(7);
    // Seed 7 was used for the opening strike. A new seed each step varies the directions, yet the
    // sequence is the same in every run.
    std::uint32_t seed = 8;
    std::size_t moving = 0;
    std::size_t steps = 0;
    for (auto _ : state) {
        scene.Step();
        // Counted before Restrike, so a ball that stopped in this step is left out of the average.
        moving += scene.MovingCount();
        ++steps;
        state.PauseTiming();
        scene.Restrike(seed++); // keep the table busy: a ball that came to rest is struck again
        state.ResumeTiming();
    }
    state.counters["moving"] = static_cast<double>(moving) / static_cast<double>(steps > 0 ? steps : 1);
}
BENCHMARK(BM_FixedStep16Moving);

void BM_Break16ToRest(benchmark::State& state) {
    std::size_t steps = 0;
    std::size_t breaks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Break>();
        state.ResumeTiming();
        scene->StrikeCue();
        while (scene->AnyMoving() && steps < 100000) {
            scene->Step();
            ++steps;
        }
        ++breaks;
        // Resetting here keeps the teardown untimed; left to the end of the loop body, it would
        // run with the clock on.
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(breaks > 0 ? breaks : 1);
}
BENCHMARK(BM_Break16ToRest)->Unit(benchmark::kMillisecond);

} // namespace
