#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

/// The animation layer's own random source (shakes, particles): a small seeded generator, so effects
/// are repeatable and never take numbers from the game's random sequence.
class AnimRandom {
public:
    explicit AnimRandom(std::uint32_t seed = 0x9E3779B9u) { SetSeed(seed); }
    void SetSeed(std::uint32_t seed) { m_state = seed != 0 ? seed : 0x9E3779B9u; }

    /// The next 32 random bits (xorshift32).
    std::uint32_t Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    /// A float in [0, 1).
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    /// A float in [min, max).
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// A random direction of length 1.
    glm::vec3 OnUnitSphere();

private:
    std::uint32_t m_state = 0;
};

} // namespace engine
