/*
 * Turns second counts into short texts by integer division, with the larger units chosen only
 * strictly above their limit.
 */
#include "game/foundation/TimeConvert.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

std::string FormatTwoDigits(std::int64_t value) {
    // The sign is written apart because a width of two would count it: -5 would give "-5", not
    // "-05".
    if (value < 0)
        return fmt::format("-{:02}", -value);
    return fmt::format("{:02}", value);
}

std::string TimeConvert::ToString(std::int32_t seconds) {
    // Exactly 86400 still gives "24:00:00", while 100000 gives "1d 3h".
    if (seconds > 86400) {
        const std::int32_t hours = static_cast<std::int32_t>(std::floor((seconds % 86400) / 3600.0));
        return fmt::format("{}d {}h", seconds / 86400, hours);
    }
    if (seconds > 3600)
        return fmt::format("{}:{}:{}", seconds / 3600, FormatTwoDigits(seconds % 3600 / 60),
                           FormatTwoDigits(seconds % 60));
    return fmt::format("{}:{}", seconds / 60, FormatTwoDigits(seconds % 60));
}

std::int32_t TimeConvert::ToHour(std::int32_t seconds) {
    // Floor rounds negatives down too: -1 gives -1, not 0.
    return static_cast<std::int32_t>(std::floor(static_cast<float>(seconds) / 3600.0f));
}

std::string TimeConvert::ToDescString(std::int32_t seconds) {
    if (seconds > 3600)
        return fmt::format("{}h", seconds / 3600);
    return fmt::format("{}m", seconds / 60);
}

} // namespace game
