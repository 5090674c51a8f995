#pragma once

#include <cstdint>
#include <string_view>

namespace game {

/// Phase of a ball's motion; the numbers are stored in shot records.
enum class BillardState : std::int32_t {
    stationary = 0,
    spinning = 1,
    sliding = 2,
    rolling = 3,
    pocketed = 4,
    collision = 5,
};

/// The state's name for diagnostics.
[[nodiscard]] constexpr std::string_view BillardStateName(BillardState state) {
    switch (state) {
    case BillardState::stationary:
        return "stationary";
    case BillardState::spinning:
        return "spinning";
    case BillardState::sliding:
        return "sliding";
    case BillardState::rolling:
        return "rolling";
    case BillardState::pocketed:
        return "pocketed";
    case BillardState::collision:
        return "collision";
    }
    return "unknown";
}

} // namespace game
