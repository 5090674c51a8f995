/*
 * Expands a 64-bit seed into four words of state and steps them once per draw. Range and RangeInt
 * take their bits from NextU32, so the order of calls decides which value each caller gets.
 */
#include "game/billiards/GameRandom.h"

namespace game {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

} // namespace

GameRandom::GameRandom(std::uint64_t seed) {
    Reseed(seed);
}

void GameRandom::Reseed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix(x);
    const std::uint64_t b = SplitMix(x);
    // SplitMix maps distinct inputs to distinct outputs, so a and b differ and the four words
    // cannot all be zero, a state NextU32 could never leave.
    m_state[0] = static_cast<std::uint32_t>(a);
    m_state[1] = static_cast<std::uint32_t>(a >> 32);
    m_state[2] = static_cast<std::uint32_t>(b);
    m_state[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t GameRandom::NextU32() {
    const std::uint32_t result = Rotl(m_state[1] * 5, 7) * 9;
    const std::uint32_t t = m_state[1] << 9;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = Rotl(m_state[3], 11);
    return result;
}

float GameRandom::Range(float min, float max) {
    // 24 random bits over [0, 2^24 - 1] map onto [0, 1] with both ends included.
    const float unit = static_cast<float>(NextU32() >> 8) / 16777215.0f;
    return min + (max - min) * unit;
}

int GameRandom::RangeInt(int min, int max) {
    // An empty range takes no draw, so the sequence stays where it was.
    if (max <= min)
        return min;
    // Bounds 3 and 6 give span 3: the offset is 0 to 2 and the result 3 to 5.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return min + static_cast<int>(NextU32() % span);
}

} // namespace game
