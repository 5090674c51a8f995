// A presented frame of the table screen during a shot, as the game draws it into its 540 x 1170 picture:
// the table with its balls rolling, the in-game HUD over it (top bar, fading bottom and right bars, shot
// controls), a potted-ball burst on the table, a coin flight to the header counter and hit sparks. The
// shot is played through the real controls; between two shots (not timed) the level restarts, so every
// timed frame has balls moving. On SDL's offscreen OpenGL renderer and on its software one; each
// iteration ends by reading one pixel back, so the frame is really finished.

#include "apps/billiards/MainScene.h"

#include "bench/apps/billiards/FrameTargets.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectNode.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/PocketTrigger.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/levels/IngamePositionCalculator.h"
#include "game/levels/ShotScript.h"
#include "game/screens/EffectManager.h"
#include "game/screens/InGame.h"
#include "game/screens/UIItemManager.h"
#include "game/screens/UIManager.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using benchframe::ReadOnePixel;
// Frames a restart and the aiming taps may take before the balls roll again.
constexpr int kMaxSetUpFrames = 60 * 20;
// A hard break along the table into the pack: every ball of the first level moves.
constexpr const char* kShot = R"({"yaw": 0, "power": 0.9, "hit": [0, 0.3]})";
constexpr int kShotLines = 4000;

bool Moving() {
    const game::GameManager* flow = game::GameManager::Instance();
    return flow != nullptr && flow->CurrentState() == game::GameState::Moving;
}

bool HudOnTop() {
    const game::UIManager* screens = game::UIManager::Instance();
    return screens != nullptr && dynamic_cast<const game::InGame*>(screens->Top()) != nullptr;
}

// The effects a potting shot sets off: a burst in a corner pocket, coins flying to the header, sparks.
void StartEffects(engine::Engine& engine) {
    game::EffectManager* effects = game::EffectManager::Instance();
    game::UIItemManager* items = game::UIItemManager::Instance();
    if (effects == nullptr || items == nullptr)
        return;
    for (game::PocketTrigger* pocket : engine.GetWorld().FindObjectsOfType<game::PocketTrigger>()) {
        effects->PlayBillardPocketed(pocket->position());
        break;
    }
    if (auto* layer = items->GetGameObject().GetComponent<engine::ui::RectNode>())
        items->FlyCoin(4, 10, *layer, {0.0f, -200.0f},
                       {340.0f, game::IngamePositionCalculator::GetFixedTopY()}, {});
    items->ShowHitEff({0.3f, 0.0f, 0.5f}, 1.0f);
    items->ShowHitEff({-0.3f, 0.0f, -0.5f}, 1.0f);
}

// Restarts the level under the HUD and runs (untimed) frames until the next shot's balls roll.
bool NextShot(engine::Engine& engine) {
    if (game::GameManager* flow = game::GameManager::Instance(); flow != nullptr && HudOnTop())
        flow->GameRestart();
    for (int frame = 0; frame < kMaxSetUpFrames && !Moving(); ++frame)
        engine.Frame();
    if (!Moving() || !HudOnTop())
        return false;
    StartEffects(engine);
    return true;
}

void RunFrames(benchmark::State& state, SDL_Renderer* renderer) {
    // The scene runs without a save store; its complaints would drown the figures.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    game::ApplicationModel::Reset();
    game::DataBase::ResetLoadedData();
    std::string error;
    std::ostringstream lines;
    for (int i = 0; i < kShotLines; ++i)
        lines << kShot << '\n';
    auto script = game::ShotScript::Parse(lines.str(), error);
    if (!script || !game::GamePhysics::Start(engine::EngineSettings{}.fixedDeltaTime)) {
        state.SkipWithError(("the shot list or the ball physics does not start: " + error).c_str());
        return;
    }
    {
        engine::Engine engine(engine::EngineSettings{}, std::make_unique<engine::SimulatedClock>(0.0));
        billiards::MainScene scene(engine, renderer);
        if (!scene.Load() || !scene.StartLevel(game::GameMode::Normal, 1, error, false)) {
            state.SkipWithError(("the level does not start: " + error).c_str());
        } else {
            scene.PlayShots(
                *script, [](const std::string&) {}, [] {});
            // The first frames of the HUD and of the effects make their textures and text; a short run would
            // count them as the cost of a frame.
            std::int64_t shots = 0;
            if (NextShot(engine)) {
                ++shots;
                engine.Frame();
                ReadOnePixel(renderer);
            }
            for (auto _ : state) {
                if (!Moving()) {
                    state.PauseTiming();
                    const bool ready = NextShot(engine);
                    state.ResumeTiming();
                    if (!ready) {
                        state.SkipWithError("the next shot did not start under the HUD");
                        break;
                    }
                    ++shots;
                }
                engine.Frame();
                ReadOnePixel(renderer);
            }
            state.counters["shots"] = static_cast<double>(shots);
        }
    }
    engine::ResetInstallSlots();
    game::DataBase::ResetLoadedData();
    game::ApplicationModel::Reset();
    engine::Log::SetSink({});
}

void BM_HudFrameSoftware(benchmark::State& state) {
    benchframe::OnSoftware(state, RunFrames);
}
BENCHMARK(BM_HudFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_HudFrame(benchmark::State& state) {
    benchframe::OnOpenGl(state, RunFrames);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMillisecond);

} // namespace
