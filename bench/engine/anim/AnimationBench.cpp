// The animation layer's frame work: many tweens, tween churn, particles and clip players.

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Four benchmarks each build their scene on a fresh engine with a simulated clock, then time
// repeated steps of one animation feature. Objects are created by a static call that is not handed
// the engine, so each body makes its engine first and holds it to the end. Tweens, particles and
// animators are stepped directly, which leaves the rest of the frame out of the figure; the churn
// benchmark runs whole frames instead and makes its tweens inside the timed loop.
std::unique_ptr<engine::Engine> MakeEngine() {
    return std::make_unique<engine::Engine>(engine::EngineSettings{},
                                            std::make_unique<engine::SimulatedClock>(0.0));
}

// 1000 endless yoyo tweens on 500 objects (a move and a scale each), stepped once per iteration.
void BM_Step1000Tweens(benchmark::State& state) {
    auto engine = MakeEngine();
    engine::TweenRunner& runner = engine::AnimationSystem::Of(*engine).Tweens();
    for (int i = 0; i < 500; ++i) {
        engine::Transform& t = engine::GameObject::Create("icon")->GetTransform();
        // Endless loops keep the tween count constant however many iterations run. At 1/60 s a
        // step, one pass takes 120 steps here and 24 for the scale below, so the two kinds turn
        // round at different times.
        engine::Tweens::MoveLocalY(t, 30.0f, 2.0f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
        engine::Tweens::Scale(t, 1.1f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state)
        runner.Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Step1000Tweens)->Unit(benchmark::kMicrosecond);

// Each iteration makes 100 short tweens with a delay, an ease and a callback, and steps the frame:
// the popup and coin-flight pattern of kill, make and chain.
void BM_Churn100TweensPerFrame(benchmark::State& state) {
    auto engine = MakeEngine();
    std::vector<engine::Transform*> targets;
    for (int i = 0; i < 100; ++i)
        targets.push_back(&engine::GameObject::Create("coin")->GetTransform());
    int completed = 0;
    for (auto _ : state) {
        for (engine::Transform* t : targets) {
            // A tween needs 0.01 + 0.05 = 0.06 s to finish. Without the kill, one still running
            // from an earlier iteration would pile up with its successor on the same transform.
            engine::Tweens::Kill(*t);
            engine::Tweens::Move(*t, {1.0f, 0.0f, 2.0f}, 0.05f)
                .SetDelay(0.01f)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([&completed] { ++completed; });
        }
        engine->Frame();
    }
    benchmark::DoNotOptimize(completed);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Churn100TweensPerFrame)->Unit(benchmark::kMicrosecond);

// A looping system keeping about 1000 particles alive, simulated once per iteration.
void BM_Simulate1000Particles(benchmark::State& state) {
    auto engine = MakeEngine();
    auto* ps = engine::GameObject::Create("ParticleSystem")->AddComponent<engine::ParticleSystem>();
    // 1000 particles a second, each living 1 s, level out near 1000. The cap of 2000 stays well
    // above that, so it does not limit the emission.
    ps->settings = {.duration = 1.0f,
                    .looping = true,
                    .startLifetime = 1.0f,
                    .rateOverTime = 1000.0f,
                    .colorOverLifetime = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}},
                    .gravity = {0.0f, -9.8f, 0.0f},
                    .maxParticles = 2000};
    ps->Play();
    // 90 steps of 1/60 s make 1.5 s, longer than one lifetime, so births and deaths balance before
    // timing starts.
    for (int i = 0; i < 90; ++i)
        ps->Simulate(1.0f / 60.0f);
    for (auto _ : state)
        ps->Simulate(1.0f / 60.0f);
    state.counters["particles"] = static_cast<double>(ps->ParticleCount());
}
BENCHMARK(BM_Simulate1000Particles)->Unit(benchmark::kMicrosecond);

// 100 clip players, each animating three transform properties.
void BM_Step100Animators(benchmark::State& state) {
    auto engine = MakeEngine();
    engine::AnimationClip clip;
    clip.name = "Spin";
    // Looping keeps every player busy for as long as the benchmark iterates.
    clip.loop = true;
    for (const char* property : {"localPosition.y", "localScale.x", "localEulerAngles.z"})
        clip.tracks.push_back({"", property, engine::Curve::Line(0.0f, 0.0f, 1.0f, 1.0f)});
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 100; ++i) {
        auto* a = engine::GameObject::Create("anim")->AddComponent<engine::Animator>();
        a->AddClip(clip);
        a->Play("Spin");
        animators.push_back(a);
    }
    for (auto _ : state)
        for (engine::Animator* a : animators)
            a->Update(1.0f / 60.0f);
    // An item is one animator, not one track: 100 items stand for 300 animated properties.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Step100Animators)->Unit(benchmark::kMicrosecond);

} // namespace
