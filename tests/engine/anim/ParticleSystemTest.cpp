/*
 * Steps a particle system frame by frame at 1/60 s and checks how many particles live, where they
 * are and whether the system still plays. The tests create their system through Make, apart from
 * the one for playing on awake, and then start it with Play or Emit. Emitting, playing and being
 * alive are separate states, and several tests rest on the moments when they part.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace engine {
namespace {

constexpr float kTolerance = 1e-3f;

class ParticleSystemTest : public testsupport::EngineFixture {
protected:
    GameObject* go = GameObject::Create("ParticleSystem");
    // Null until Make has run.
    ParticleSystem* ps = nullptr;

    // Puts the emitter away from the origin, so positions measured from it can't be mistaken for
    // positions measured from zero. Returns the system so that Play can be chained.
    ParticleSystem& Make(ParticleSettings settings) {
        settings.playOnAwake = false;
        go->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        ps = go->AddComponent<ParticleSystem>();
        ps->settings = settings;
        return *ps;
    }
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenTheSystemStopsPlaying) {
    Make({.duration = 1.0f, .startLifetime = 0.5f, .bursts = {{0.0f, 10}}}).Play();
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 10);
    Frames(28); // 29/60 s old
    EXPECT_EQ(ps->ParticleCount(), 10);
    Frames(2);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying()); // the main duration still runs
    // 62 frames in all, past the 1 s duration. With no particles left either, the system stops
    // playing.
    Frames(31);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, BurstsAtTheirTimesAndAgainEveryLoop) {
    // The 10 s lifetime outlasts the test, so the count only grows: 2, then 2 + 3 = 5, then 7 with
    // the first burst of the next cycle.
    Make({.duration = 1.0f, .looping = true, .startLifetime = 10.0f, .bursts = {{0.0f, 2}, {0.5f, 3}}})
        .Play();
    Frames(29);
    EXPECT_EQ(ps->ParticleCount(), 2);
    Frames(2);
    EXPECT_EQ(ps->ParticleCount(), 5);
    Frames(31); // past 1 s: the cycle starts over
    EXPECT_EQ(ps->ParticleCount(), 7);
    EXPECT_TRUE(ps->IsEmitting());
}

TEST_F(ParticleSystemTest, RateOverTimeAndTheParticleCap) {
    Make({.duration = 2.0f, .startLifetime = 10.0f, .rateOverTime = 30.0f, .maxParticles = 1000}).Play();
    Frames(61);
    // 30 per second for about one second; the margin of one allows for where the last frame falls.
    EXPECT_NEAR(ps->ParticleCount(), 30, 1);
    // Clears the living particles too, so the cap of 4 is measured from an empty system.
    ps->Stop(true);
    ps->settings.maxParticles = 4;
    ps->Emit(10);
    EXPECT_EQ(ps->ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, ParticlesMoveAtTheirSpeedFromTheEmitter) {
    Make({.startLifetime = 5.0f, .startSpeed = 2.0f, .bursts = {{0.0f, 8}}}).Play();
    // This frame emits the burst. The next 30 move it, giving 2 * 30 / 60 = 1 unit from the
    // emitter.
    Frames(1);
    Frames(30);
    for (const Particle& p : ps->Particles())
        EXPECT_NEAR(glm::length(p.position - glm::vec3(1.0f, 2.0f, 3.0f)), 2.0f * 30.0f / 60.0f, kTolerance);
}

TEST_F(ParticleSystemTest, ColourOverLifetimeMultipliesTheStartColour) {
    Make({.startLifetime = 1.0f,
          .startColor = {1.0f, 0.5f, 0.0f, 1.0f},
          .bursts = {{0.0f, 1}},
          .colorOverLifetime = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}}})
        .Play();
    Frames(31); // 0.5 s old
    ASSERT_EQ(ps->ParticleCount(), 1);
    const Particle& p = ps->Particles()[0];
    // Halfway from 1 to 0 the gradient's alpha is 0.5. Its green stays at 1, so the start colour's
    // 0.5 comes through unchanged.
    EXPECT_NEAR(p.color.a, 0.5f, kTolerance);
    EXPECT_NEAR(p.color.g, 0.5f, kTolerance);
    EXPECT_EQ(p.size, 0.1f);
}

TEST_F(ParticleSystemTest, StopLetsParticlesRunOutUnlessCleared) {
    Make({.duration = 5.0f, .startLifetime = 0.2f, .rateOverTime = 60.0f}).Play();
    Frames(6);
    ps->Stop();
    // Playing ends at once, while the system stays alive until its last particle has gone.
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    const int left = ps->ParticleCount();
    EXPECT_GT(left, 0);
    Frames(1);
    EXPECT_LE(ps->ParticleCount(), left);
    // 14 frames since Stop, longer than the 0.2 s (12 frames) that the youngest particle can live.
    Frames(13);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto positions = [this](std::uint32_t seed) {
        // Clearing first and seeding before Play gives each run the same starting point, whatever
        // the run before it left behind.
        ps->Stop(true);
        ps->SetRandomSeed(seed);
        ps->Play();
        Frames(10);
        std::vector<glm::vec3> out;
        for (const Particle& p : ps->Particles())
            out.push_back(p.position);
        return out;
    };
    // Has to come before the first call of positions, which uses ps.
    Make({.startLifetime = 5.0f, .shapeRadius = 0.5f, .bursts = {{0.0f, 5}}});
    EXPECT_EQ(positions(4), positions(4));
    EXPECT_NE(positions(4), positions(5));
}

TEST_F(ParticleSystemTest, PlaysOnAwakeWhenAsked) {
    GameObject* other = GameObject::Create("auto");
    auto* autoPlay = other->AddComponent<ParticleSystem>();
    // Holds straight after AddComponent with default settings, with no Play call and no frame run.
    EXPECT_TRUE(autoPlay->IsPlaying());
}

} // namespace
} // namespace engine
