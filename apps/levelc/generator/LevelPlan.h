#pragma once

#include "game/records/LevelEnums.h"

#include <cstdint>

namespace levelc {

/// Levels of each mode that have records of their own (Normal levels beyond repeat earlier ones).
[[nodiscard]] int RecordCount(game::GameMode mode);

/// How far into its mode a level lies, 0 for the first level and 1 for the last; the difficulty curve
/// runs over it. Normal levels climb quicker early, so the first few hundred already build up.
[[nodiscard]] double Progress(game::GameMode mode, int levelId);

/// The goal rule each mode keeps:
///   Normal        every goal ball counts in any order (GoalType Normal), no target pocket;
///   TargetBall    the goal balls share one number among obstacle balls of other numbers (Target);
///   TargetPocket  any goal ball counts but only in the target pocket (Normal with a target pocket);
///   Squence       the goal balls in their given order, distinct numbers, two or more (Sequentially);
///   Mixed         a target pocket and, level by level, a sequence or one shared number.
struct GoalRule {
    game::GoalType type = game::GoalType::Normal;
    bool targetPocket = false;
};
[[nodiscard]] GoalRule RuleOf(game::GameMode mode, int levelId);

/// What a generated level should hold, from its place on the difficulty curve.
struct LevelPlan {
    double progress = 0.0;
    game::LevelType badge = game::LevelType::Normal;
    int goals = 1;
    int obstacles = 0;
    /// Goal groups (the first comes in at the start) and obstacle groups.
    int goalWaves = 1;
    int obstacleWaves = 1;
    /// Share of the goal balls whose lines to their nearest pockets get an obstacle ball laid across.
    double blockShare = 0.0;
    /// Pockets blocked for each such goal ball, nearest first.
    int blockedPockets = 1;
    /// Table difficulties to pick from.
    int minTable = 1;
    int maxTable = 1;
    /// Shots given beyond what the found solution needs.
    int slack = 3;
};

/// The plan of level `levelId` of `mode`; later attempts at the same level ease it a little so a level
/// the solver cannot win is replaced by a kinder one. `hardestTable` is the highest table difficulty on
/// offer.
[[nodiscard]] LevelPlan PlanLevel(game::GameMode mode, int levelId, int attempt, int hardestTable);

} // namespace levelc
