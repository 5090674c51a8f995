#pragma once

#include <cstdint>

namespace game {

/// The rules of the player's lives, on the lives stored in the player model: at most five, one more every
/// 900 s while below that, and unlimited periods during which no life is taken. "Now" is the model's clock.
class LifeCalculater {
public:
    /// True while an unlimited period runs; an ended period's end is cleared to -1.
    [[nodiscard]] static bool HasReward();
    /// Seconds left of the unlimited period; negative when none runs.
    [[nodiscard]] static std::int32_t GetRewardTimeRest();
    /// Ends the unlimited period the seconds after now, plus what is left of a running one.
    static void AddLifeRewardEnd(std::int32_t seconds);
    /// Brings in the lives that came due since the refill started.
    static void InitLife();
    /// Seconds to the next life, within 0..900; 0 when the lives are full.
    [[nodiscard]] static std::int32_t GetSaveLifeRemaining();
    [[nodiscard]] static bool IsFull();
    /// Lives missing to the maximum.
    [[nodiscard]] static std::int32_t GetLifeNeed();
    /// Adds lives (the count never goes past the maximum) and brings in those due.
    static void AddLife(std::int32_t addCnt);
    /// Takes one life, unless an unlimited period runs or none is left (both only logged).
    static void ReduceLife();
    [[nodiscard]] static bool CanReduceLife();
    [[nodiscard]] static std::int32_t GetCurrentLife();

private:
    /// Stores the lives count and refill start after bringing in the lives due (the rule every change
    /// shares); the count stays within 0..5.
    static void ApplyRefill(std::int64_t lives, std::int64_t start);
};

} // namespace game
