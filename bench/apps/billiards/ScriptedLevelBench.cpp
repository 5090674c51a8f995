// A whole level played headless, as the scripted runs play it: the table scene built, a two-wave level
// loaded and started, five shots through the shot controls (two nudges, a pot on the right, a nudge, a pot on
// the left), up to the level-complete page. No picture is drawn.

#include "apps/billiards/MainScene.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/billiards/GamePhysics.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/GameDataEncryption.h"
#include "game/foundation/model/ApplicationModel.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The flow levels of the tests; level 2 brings its second goal ball in after two shots.
constexpr const char* kNormalGroup = "Level/07a1936219ade8ace3d3a8cff2384f9d";
constexpr const char* kShots = R"({"yaw": 270, "power": 0.05, "hit": [0, 0]}
{"yaw": 270, "power": 0.05, "hit": [0, 0]}
{"yaw": 90, "power": 0.5, "hit": [0, -0.5]}
{"yaw": 90, "power": 0.05, "hit": [0, 0]}
{"yaw": 270, "power": 0.6, "hit": [0, -0.5]}
)";
constexpr int kMaxFrames = 60 * 120;

void BM_ScriptedLevel(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    std::ifstream in(engine::Resources::Root().parent_path() / "tests/data/levels/flow/level_0_x0.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string levels = game::GameDataEncryption::XorToString(text.str());
    std::string error;
    const auto script = game::ShotScript::Parse(kShots, error);
    if (levels.empty() || !script || !game::GamePhysics::Start(engine::EngineSettings{}.fixedDeltaTime)) {
        state.SkipWithError(("the flow levels or the shots are missing: " + error).c_str());
        return;
    }
    game::DataBase::SetResourceReader([levels](std::string_view path) -> engine::Result<std::string> {
        if (path == kNormalGroup)
            return levels;
        return engine::Resources::LoadText(path);
    });
    std::int64_t frames = 0;
    for (auto _ : state) {
        game::ApplicationModel::Reset();
        game::DataBase::ResetLoadedData();
        std::string result;
        {
            engine::Engine engine(engine::EngineSettings{}, std::make_unique<engine::SimulatedClock>(0.0));
            billiards::MainScene scene(engine, nullptr);
            bool done = false;
            if (!scene.Load() || !scene.StartLevel(game::GameMode::Normal, 2, error)) {
                state.SkipWithError(("the level does not start: " + error).c_str());
                break;
            }
            scene.PlayShots(
                *script,
                [&result](const std::string& line) {
                    if (line.find("\"result\"") != std::string::npos)
                        result = line;
                },
                [&done] { done = true; });
            int frame = 0;
            for (; frame < kMaxFrames && !done; ++frame)
                engine.Frame();
            frames += frame;
        }
        engine::ResetInstallSlots();
        if (result != R"({"result":"success","stars":2,"crown":false})") {
            state.SkipWithError(("the level did not play to its two stars: " + result).c_str());
            break;
        }
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    game::DataBase::SetResourceReader({});
    game::DataBase::ResetLoadedData();
    game::ApplicationModel::Reset();
}
BENCHMARK(BM_ScriptedLevel)->Unit(benchmark::kMillisecond);

} // namespace
