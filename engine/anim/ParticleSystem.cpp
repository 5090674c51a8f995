/*
 * Emits and ages simple particles on the CPU. Play starts a cycle, and each Simulate first ages
 * the living particles, then emits those due in the time covered, through EmitOver for bursts and
 * rate and Emit for creation. Stop ends emission but lets living particles fade out only if the
 * system goes on being simulated. The system counts as playing until emission is over and the last
 * particle is gone.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::OnEnable() {
    if (Engine* engine = Engine::TryCurrent())
        AnimationSystem::Of(*engine).Track(*this);
    if (settings.playOnAwake)
        Play();
}

void ParticleSystem::Play() {
    m_playing = true;
    m_emitting = true;
    // Makes the first interval include its start, so a burst at time 0 fires. Particles from an
    // earlier play are kept.
    m_fresh = true;
    m_time = 0.0f;
    m_rateCarry = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    m_emitting = false;
    if (clear)
        m_particles.clear();
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime < 0.0f)
        return;
    // Ageing comes first so that new particles start at age 0 where they were emitted, and expired
    // ones free room under the maximum.
    Age(deltaTime);
    if (m_emitting) {
        const float duration = std::max(settings.duration, 1e-4f);
        float from = m_time;
        float to = m_time + deltaTime;
        if (settings.looping) {
            // A long step may cross several cycles. With duration 2, time 1.5 and a step of 3, it
            // emits over 1.5 to 2, 0 to 2 and 0 to 0.5. The minimum duration above keeps to
            // shrinking.
            while (to >= duration) {
                EmitOver(from, duration);
                m_fresh = true;
                from = 0.0f;
                to -= duration;
            }
            EmitOver(from, to);
            m_time = to;
        } else {
            to = std::min(to, duration);
            EmitOver(from, to);
            m_time = to;
            m_emitting = to < duration;
        }
    }
    if (!m_emitting && m_particles.empty())
        m_playing = false;
}

void ParticleSystem::EmitOver(float from, float to) {
    const bool fresh = m_fresh;
    m_fresh = false;
    for (const ParticleBurst& burst : settings.bursts) {
        const bool after = fresh ? burst.time >= from : burst.time > from;
        // A cycle's end belongs to the next cycle's start, where a looping system meets it again.
        const bool before = settings.looping ? burst.time < to : burst.time <= to;
        if (after && before)
            Emit(burst.count);
    }
    // Fractions carry over between steps: rate 10 over 0.25 seconds gives 2.5, so 2 are emitted
    // and 0.5 is kept, and the next equal step emits 3.
    m_rateCarry += std::max(0.0f, settings.rateOverTime) * (to - from);
    const int count = static_cast<int>(std::floor(m_rateCarry));
    m_rateCarry -= static_cast<float>(count);
    Emit(count);
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = GetTransform().Position();
    const glm::vec4 color = settings.startColor * ColorAt(0.0f);
    // Particles beyond the maximum are dropped, not postponed; the carry has already been reduced.
    for (int i = 0; i < count && ParticleCount() < settings.maxParticles; ++i) {
        const glm::vec3 direction = m_random.OnUnitSphere();
        // The cube root spreads particles evenly through the ball's volume; a plain uniform radius
        // would crowd the centre.
        const float radius = settings.shapeRadius * std::cbrt(m_random.Value());
        Particle p;
        p.position = origin + direction * radius;
        p.velocity = direction * settings.startSpeed;
        p.color = color;
        p.size = settings.startSize;
        p.lifetime = std::max(settings.startLifetime, 1e-4f);
        m_particles.push_back(p);
    }
}

void ParticleSystem::Age(float deltaTime) {
    for (Particle& p : m_particles) {
        p.age += deltaTime;
        // Velocity changes before position, so gravity already affects this step's movement.
        p.velocity += settings.gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        p.color = settings.startColor * ColorAt(std::min(1.0f, p.age / p.lifetime));
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

glm::vec4 ParticleSystem::ColorAt(float f) const {
    const std::vector<ColorKey>& keys = settings.colorOverLifetime;
    if (keys.empty())
        return glm::vec4(1.0f);
    if (f <= keys.front().time)
        return keys.front().color;
    // Stops at the first key at or after f, so keys must be in ascending time. Between keys at 0.2
    // and 0.6, f = 0.3 blends a quarter of the way.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (f > keys[i].time)
            continue;
        const float span = keys[i].time - keys[i - 1].time;
        const float t = span > 0.0f ? (f - keys[i - 1].time) / span : 1.0f;
        return keys[i - 1].color + (keys[i].color - keys[i - 1].color) * t;
    }
    return keys.back().color;
}

} // namespace engine
