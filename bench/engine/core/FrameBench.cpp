// One headless frame of the engine loop with many active objects.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times whole engine frames over 1000 objects, each carrying one component with a per-frame update
// and one with a fixed update. Both only add a time delta to a float, so the figure is mostly the
// engine's own cost of running the callbacks.
class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += engine::Time::DeltaTime(); }
};

class Stepper : public engine::Component {
public:
    float distance = 0;

protected:
    void FixedUpdate() override { distance += engine::Time::FixedDeltaTime(); }
};

void BM_HeadlessFrame1000Objects(benchmark::State& state) {
    engine::Engine engine(engine::EngineSettings{}, std::make_unique<engine::SimulatedClock>(0.0));
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* go = engine::GameObject::Create("object");
        go->AddComponent<Spinner>();
        go->AddComponent<Stepper>();
    }
    // These frames keep the first-frame work of new components out of the timing.
    engine.RunFrames(3);
    for (auto _ : state)
        engine.Frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrame1000Objects)->Unit(benchmark::kMicrosecond);

} // namespace
