#pragma once

#include "apps/levelc/solver/LevelSolver.h"

#include "game/levels/ShotScript.h"
#include "game/records/LevelData.h"

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <string>

namespace levelc {

/// The shot list as shot-file text, one JSON object a line.
[[nodiscard]] std::string ShotFileText(const game::ShotScript& script);

/// The fewest shots `level` may give for `script` still to win it (misses are what cost shots; the
/// last shot is never charged); 0 when the script does not win even with the level's own count.
[[nodiscard]] int FewestShots(LevelSolver& solver, game::LevelData level, const game::ShotScript& script);

/// The level's record, built from its layout the way `levelc build` builds it (`GenerateData`), with its
/// id set. Runs an engine of its own when none runs.
[[nodiscard]] engine::Result<game::LevelData> RecordOf(const nlohmann::ordered_json& layout,
                                                       const std::string& source);

/// Turns the cue ball's first aim direction in the layout into the one its record carries, so that the
/// record, written back as a layout, builds the same record again (a facing is kept as a turn about the
/// vertical, which moves most directions by a rounding step); a direction that does not settle becomes
/// straight up the table.
[[nodiscard]] engine::Status SettleCueFacing(nlohmann::ordered_json& layout);

} // namespace levelc
