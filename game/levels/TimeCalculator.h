#pragma once

#include <cstdint>

namespace game {

/// The arithmetic of the reward countdowns on whole unix seconds.
class TimeCalculator {
public:
    /// end - current, held to the 32-bit range (a far clock jump reads as the nearest bound, never wraps).
    [[nodiscard]] static std::int32_t GetRewardRest(std::int64_t current, std::int64_t end);
    /// True when the end is before the current time.
    [[nodiscard]] static bool IsRewardEnd(std::int64_t current, std::int64_t end) { return end < current; }
};

} // namespace game
