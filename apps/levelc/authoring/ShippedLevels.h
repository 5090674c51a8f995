#pragma once

#include "game/foundation/DataBase.h"
#include "game/records/LevelEnums.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace levelc {

/// Which level files the packaged content holds, found through the same reader the game's loader uses.
struct ShippedLevels {
    /// The files present: for Normal the group indices, for the other modes the level ids, ascending.
    std::array<std::vector<int>, game::kGameModeCount> present;
    /// Normal levels 1..normalCount lie within the group files up to the last one present (its records
    /// counted).
    int normalCount = 0;
    /// Files missing below the last file present of their mode: levels a player would reach and not find.
    /// Each names the resource path and the levels it holds.
    std::array<std::vector<std::string>, game::kGameModeCount> gaps;
    /// With `requireAll`, the files missing after the last one present, up to the mode's level count.
    std::array<std::vector<std::string>, game::kGameModeCount> missing;
};

/// What a packaged level file's name ("<hash>.bytes", "level_2_7.bytes") says it holds: a Normal group
/// (`number` its index, within the Normal record count) or one level of another mode (`number` its id,
/// within the mode's level count).
struct LevelFileName {
    game::GameMode mode = game::GameMode::Normal;
    int number = 0;
};
[[nodiscard]] std::optional<LevelFileName> ReadLevelFileName(const std::string& fileName);

/// The reader the game loads its resources with (the content folder).
[[nodiscard]] game::ResourceReader PackagedReader();

/// Looks for every level file of every mode through `reader`: the Normal group files of levels 1 to the
/// Normal record count, one file per level of the other modes up to their level counts. The game's
/// loader (`DataBase`) must read through the same reader: the last Normal group is read through it.
[[nodiscard]] ShippedLevels FindShippedLevels(const game::ResourceReader& reader, bool requireAll);

/// A mode's number and its name as the layouts spell it ("Normal", "TargetBall", ...).
[[nodiscard]] const char* ModeName(game::GameMode mode);

/// "Normal level 3" and the like, for messages.
[[nodiscard]] std::string LevelName(game::GameMode mode, int levelId);

} // namespace levelc
