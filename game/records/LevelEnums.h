#pragma once

#include <cstdint>

namespace game {

/// Level set a record belongs to; the values are the stored integers.
enum class GameMode : std::int32_t { Normal = 0, TargetBall = 1, TargetPocket = 2, Squence = 3, Mixed = 4 };

/// Number of game modes (0..4).
inline constexpr int kGameModeCount = 5;

/// Goal rule of a level: any goal ball, the goal sequence in order, or one shared target number.
enum class GoalType : std::int32_t { Normal = 0, Sequentially = 1, Target = 2 };

/// Difficulty badge shown by the screens.
enum class LevelType : std::int32_t { Normal = 0, Hard = 1, VeryHard = 2 };

} // namespace game
