#pragma once

#include <cstdint>

namespace game {

/// The run's seeded random source (xoshiro128**): the same seed gives the same draws on every build, so
/// a shot list replays identically. One instance per run, handed to whoever draws.
class GameRandom {
public:
    explicit GameRandom(std::uint64_t seed = 0x5EED);

    /// Restarts the sequence from a seed.
    void Reseed(std::uint64_t seed);
    [[nodiscard]] std::uint32_t NextU32();
    /// Uniform in [min, max], both ends reachable.
    [[nodiscard]] float Range(float min, float max);
    /// Uniform integer in [min, max), or min when the range is empty.
    [[nodiscard]] int RangeInt(int min, int max);

private:
    std::uint32_t m_state[4] = {};
};

} // namespace game
