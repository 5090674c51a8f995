// The cue while the player aims on the classic table with a full rack: one redraw of the guide (the sweep
// toward the rack, the two clipped check lines, the colours) and one whole frame of dragging the aim,
// with the pointer read, the turn and the redraw.
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/billiards/CueController.h"
#include "tests/game/billiards/BillardTable.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string_view>

namespace {

void QuietLog() {
    engine::Log::SetEnabled(false);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

// The rack on the table and the cue aimed at its apex, slid in and ready.
struct AimScene {
    AimScene() {
        QuietLog();
        camera.SetViewport(540, 1170);
        camera.SetHalfHeight(1.17f);
        events.Attach(*t.engine);
        t.Rack();
        cue = game::CueController::CreateDefault(&t.world);
        cue->SetEventSystem(&events);
        cue->SetCamera(&camera);
        cue->StartCheck({0.02f, 0.0f, 1.0f});
        t.Frames(12);
    }
    ~AimScene() { events.Detach(); }

    billardtest::BillardTable t;
    engine::render::Camera camera;
    engine::ui::EventSystem events;
    game::CueController* cue = nullptr;
};

void BM_GuideRedraw(benchmark::State& state) {
    AimScene scene;
    for (auto _ : state) {
        scene.cue->rayCastNext();
        benchmark::DoNotOptimize(scene.cue->fixedFirstHitPos);
    }
    state.counters["fix"] = scene.cue->needFixFirstHit ? 1.0 : 0.0;
}
BENCHMARK(BM_GuideRedraw);

void BM_AimFrame(benchmark::State& state) {
    AimScene scene;
    // A finger held beside the table, swinging a little each frame so the aim changes every frame.
    const glm::vec3 hold{0.3f, 0.0f, -0.2f};
    scene.events.Queue().Push({engine::ui::PointerAction::Down, scene.camera.WorldToScreen(hold)});
    scene.t.Frames(1);
    int frame = 0;
    for (auto _ : state) {
        const float swing = 0.01f * std::sin(static_cast<float>(frame++) * 0.3f);
        scene.events.Queue().Push(
            {engine::ui::PointerAction::Move, scene.camera.WorldToScreen(hold + glm::vec3(swing, 0, 0))});
        scene.t.engine->Frame();
    }
    state.counters["drag"] = scene.cue->isRotateDrag ? 1.0 : 0.0;
}
BENCHMARK(BM_AimFrame);

} // namespace
