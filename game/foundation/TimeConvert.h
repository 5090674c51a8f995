#pragma once

#include <cstdint>
#include <string>

namespace game {

/// Countdown and duration texts of the game's timers (lives, daily reward, star event).
class TimeConvert {
public:
    /// "1d 5h" above a day, "1:05:09" above an hour, else "9:07" (an hour gives "60:00").
    [[nodiscard]] static std::string ToString(std::int32_t seconds);
    /// Whole hours, rounded down.
    [[nodiscard]] static std::int32_t ToHour(std::int32_t seconds);
    /// "2h" above an hour, else "59m".
    [[nodiscard]] static std::string ToDescString(std::int32_t seconds);
};

/// Writes a number with at least two digits after any sign ("-05", "07", "123").
[[nodiscard]] std::string FormatTwoDigits(std::int64_t value);

} // namespace game
