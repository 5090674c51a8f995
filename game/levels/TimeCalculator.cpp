#include "game/levels/TimeCalculator.h"

#include <algorithm>
#include <limits>

namespace game {

std::int32_t TimeCalculator::GetRewardRest(std::int64_t current, std::int64_t end) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Both operands are unix seconds read from a save; a difference beyond the 64-bit range is held too.
    std::int64_t rest = 0;
    if (__builtin_sub_overflow(end, current, &rest))
        return end < current ? Limits::min() : Limits::max();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(rest, Limits::min(), Limits::max()));
}

} // namespace game
