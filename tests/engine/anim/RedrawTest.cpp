// Render on demand: what animates keeps the frames drawing while it runs, and only then.

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class AnimationRedrawTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        (void)AnimationSystem::Of(GetEngine());
        GetEngine().SetRenderOnDemand(true);
        GetEngine().AddHook(Phase::Render, [this] { ++m_draws; });
        Frames(1); // the first frame always draws
        m_draws = 0;
    }
    int DrawsOver(int frames) {
        m_draws = 0;
        Frames(frames);
        return m_draws;
    }
    int m_draws = 0;
};

TEST_F(AnimationRedrawTest, ATweenDrawsEveryFrameItRunsAndNoneAfter) {
    EXPECT_EQ(DrawsOver(10), 0) << "a still scene draws nothing";
    float value = 0.0f; // not an object's transform: only the running tween says it changes
    Tweens::To<float>(
        nullptr, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.25f);
    EXPECT_EQ(DrawsOver(15), 15);
    EXPECT_EQ(value, 1.0f);
    EXPECT_LE(DrawsOver(10), 1) << "once it has ended, at most the frame it was swept in";
    EXPECT_EQ(DrawsOver(10), 0);
}

TEST_F(AnimationRedrawTest, LiveParticlesDrawUntilTheLastRunsOut) {
    auto* particles = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    particles->settings = {.duration = 0.2f, .startLifetime = 0.3f, .bursts = {{0.0f, 5}}};
    particles->Play();
    EXPECT_GE(DrawsOver(20), 19);
    EXPECT_FALSE(particles->IsAlive());
    EXPECT_LE(DrawsOver(10), 1);
    EXPECT_EQ(DrawsOver(10), 0);
}

} // namespace
} // namespace engine
