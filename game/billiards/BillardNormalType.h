#pragma once

#include <cstdint>

namespace game {

/// A ball's role in a level.
enum class BillardNormalType : std::int32_t { Cue = 0, Goal = 1, Obstacle = 2 };

} // namespace game
