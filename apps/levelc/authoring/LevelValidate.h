#pragma once

#include "game/foundation/DataBase.h"
#include "game/records/LevelEnums.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace levelc {

/// The goal rules a game mode's levels keep: the goal types they may use and whether they name a target
/// pocket (docs/LEVELS.md).
struct ModeGoalRule {
    std::vector<game::GoalType> goalTypes;
    bool targetPocket = false;
};
[[nodiscard]] ModeGoalRule GoalRuleOf(game::GameMode mode);

struct ValidateOptions {
    /// The stored solutions, one shot list per level ("M_ID.jsonl").
    std::filesystem::path solutions = "content-src/solutions";
    /// Every level of every mode must have its file (the finished content); otherwise the files present
    /// are checked and a missing level before the last one present is only a warning.
    bool requireAll = false;
    /// Called after each level is checked, with the levels checked and the levels to check.
    std::function<void(int done, int total)> progress;
};

struct ValidateReport {
    int levels = 0;
    int tables = 0;
    /// One line per fault: the file (and level), the field and what is wrong.
    std::vector<std::string> errors;
    /// Levels missing between the ones present, while not every level is required.
    std::vector<std::string> warnings;
};

/// Checks every level file the content holds, reading it as the game does (`DataBase`, through `reader`,
/// which it installs for the run and takes out after), together with the tables the levels use, their
/// skins and star entries, the star setting and each level's stored solution.
[[nodiscard]] ValidateReport ValidateLevels(const game::ResourceReader& reader,
                                            const ValidateOptions& options);

} // namespace levelc
