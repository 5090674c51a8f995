/*
 * Formats seconds as a countdown text whose leading unit is not padded: 3661 gives "1:01:01" and
 * 65 gives "1:05".
 */
#include "game/foundation/CountdownTimeConvert.h"

#include "game/foundation/TimeConvert.h"

#include <fmt/format.h>

namespace game {

std::string CountdownTimeConvert::Convert(std::int32_t seconds) {
    const std::int32_t hours = seconds / 3600;
    const std::int32_t rest = seconds % 3600;
    if (hours != 0)
        return fmt::format("{}:{}:{}", hours, FormatTwoDigits(rest / 60), FormatTwoDigits(rest % 60));
    return fmt::format("{}:{}", rest / 60, FormatTwoDigits(rest % 60));
}

} // namespace game
