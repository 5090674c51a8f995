#pragma once

#include "engine/anim/AnimRandom.h"
#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// A burst of particles at a moment of the emission cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

/// A colour (RGBA, 0..1) at a fraction of a particle's life.
struct ColorKey {
    float time = 0.0f;
    glm::vec4 color{1.0f};
};

/// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

/// What a particle system emits and how its particles live.
struct ParticleSettings {
    /// Seconds of one emission cycle (the main duration).
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    /// Seconds each particle lives.
    float startLifetime = 1.0f;
    /// Units per second, in a random direction within the emitter's sphere.
    float startSpeed = 1.0f;
    float startSize = 0.1f;
    glm::vec4 startColor{1.0f};
    /// Radius of the sphere particles start in (0: at the emitter's position).
    float shapeRadius = 0.0f;
    /// Particles per second over the cycle, besides the bursts.
    float rateOverTime = 0.0f;
    std::vector<ParticleBurst> bursts{};
    /// Multiplies the start colour over each particle's life; no keys leaves it unchanged.
    std::vector<ColorKey> colorOverLifetime{};
    /// Acceleration in units per second squared.
    glm::vec3 gravity{0.0f};
    int maxParticles = 1000;
    bool useUnscaledTime = false;
};

/// A small particle system: emits at its object's position, ages and moves its particles, and keeps
/// them for a renderer to draw. It steps with the animation system after Update while enabled. Its
/// random source is its own (seedable), never the game's.
class ParticleSystem : public Component {
public:
    ParticleSettings settings;

    /// Starts (or restarts) the emission cycle.
    void Play();
    /// Stops emitting; live particles run out their lives, unless cleared as well.
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }
    /// Playing: emitting, or stopped by the end of a cycle with particles still alive.
    [[nodiscard]] bool IsPlaying() const { return m_playing; }
    [[nodiscard]] bool IsEmitting() const { return m_emitting; }
    /// True while playing or while particles are alive.
    [[nodiscard]] bool IsAlive() const { return m_playing || !m_particles.empty(); }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    /// The live particles (positions, colours, sizes) for drawing.
    [[nodiscard]] std::span<const Particle> Particles() const { return m_particles; }
    /// Seconds into the current emission cycle.
    [[nodiscard]] float Time() const { return m_time; }
    /// Emits count particles at once.
    void Emit(int count);
    /// Seeds the system's own random source.
    void SetRandomSeed(std::uint32_t seed) { m_random.SetSeed(seed); }

    /// Advances by the seconds given: emission first, then the particles' lives.
    void Simulate(float deltaTime);

protected:
    void OnEnable() override;

private:
    void EmitOver(float from, float to);
    void Age(float deltaTime);
    [[nodiscard]] glm::vec4 ColorAt(float lifeFraction) const;

    std::vector<Particle> m_particles;
    AnimRandom m_random;
    float m_time = 0.0f;
    float m_rateCarry = 0.0f;
    bool m_playing = false;
    bool m_emitting = false;
    bool m_awoken = false;
    bool m_fresh = false;
};

} // namespace engine
