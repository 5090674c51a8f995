#pragma once

#include "game/levels/ShotScript.h"
#include "game/records/LevelData.h"

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace levelc {

/// How hard the solver may look at one level.
struct SolverBudget {
    /// CPU seconds spent on one level before it gives up.
    double cpuSeconds = 4.0;
    /// Positions kept after each shot of the search.
    int beamWidth = 4;
};

/// What one shot of a found solution did, for the difficulty report.
struct SolvedShot {
    /// Goal balls that dropped in this shot.
    int goalsPotted = 0;
    /// A goal ball dropped after the cue ball or that ball had touched a cushion.
    bool cushion = false;
    /// A goal ball dropped that the cue ball did not touch first.
    bool combination = false;
};

/// The outcome of solving one level.
struct Solution {
    /// A win within the level's shots was found.
    bool won = false;
    /// The winning shot list, in the shot-file form (no props, no revive, no undo).
    game::ShotScript script;
    /// One entry per line of `script`.
    std::vector<SolvedShot> shots;
    /// The rating the run earned (Normal levels; 0 for the other modes): 1..3, 4 for a crown.
    int star = 0;
    /// Shots left when the level completed.
    int shotsLeft = 0;
    /// CPU seconds the search (or the replay) took.
    double cpuSeconds = 0.0;
    /// Shots simulated, the replays that reach kept positions and confirm wins included.
    int simulations = 0;
};

/// Plays levels headless with the game's own simulation and rules to find a winning shot list.
/// One solver serves many levels in turn within one process.
class LevelSolver {
public:
    virtual ~LevelSolver() = default;

    /// A solver reading the game's content (tables, physics, star thresholds) from `contentDir`.
    [[nodiscard]] static engine::Result<std::unique_ptr<LevelSolver>>
    Create(const std::filesystem::path& contentDir);

    /// Searches for a win of `level` (its mode and id set) within `budget`; `seed` makes the search
    /// repeatable.
    [[nodiscard]] virtual Solution Solve(const game::LevelData& level, const SolverBudget& budget,
                                         std::uint64_t seed) = 0;

    /// Plays a given shot list on `level` the same way and reports what it did (`won` false when the
    /// list does not win it); for the difficulty report and for checking stored solutions.
    [[nodiscard]] virtual Solution Replay(const game::LevelData& level, const game::ShotScript& script) = 0;
};

/// One shot line in the shot-file form (yaw, power and hit written to three decimals).
[[nodiscard]] std::string ShotLineText(const game::ScriptedShot& shot);
/// A shot list in the shot-file form, one JSON object a line.
[[nodiscard]] std::string ShotScriptText(const game::ShotScript& script);

} // namespace levelc
