#pragma once

#include "apps/levelc/solver/LevelSolver.h"

#include "game/records/LevelData.h"

#include "engine/core/Result.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace levelc {

/// What one stored level and its solution hold.
struct LevelFacts {
    game::GameMode mode = game::GameMode::Normal;
    int levelId = 0;
    int goals = 0;
    int obstacles = 0;
    /// Goal and obstacle groups, each counting as a wave.
    int waves = 0;
    /// Shots the level gives beyond the fewest its stored solution needs.
    int slack = 0;
    /// Some shot of the stored solution pots a goal ball off a cushion or by a combination.
    bool cushionOrCombination = false;
    int tableId = 0;
};

/// The facts of a level: counted from its record, the slack and the kinds of shot from replaying its
/// stored solution. An error when the solution does not win the level.
[[nodiscard]] engine::Result<LevelFacts> FactsOf(LevelSolver& solver, const game::LevelData& level,
                                                 const game::ShotScript& solution);

/// Levels taken together: every 100 Normal levels, every 10 of a challenge mode.
struct Band {
    game::GameMode mode = game::GameMode::Normal;
    int first = 0;
    int last = 0;
    int levels = 0;
    double goals = 0.0;
    double obstacles = 0.0;
    double waves = 0.0;
    double slack = 0.0;
    /// Share (0..1) of the levels whose solution needs a cushion or combination shot.
    double cushionOrCombination = 0.0;
    /// Levels per table id.
    std::map<int, int> tables;
};

/// The bands of the levels given, mode by mode (Normal first), band by band.
[[nodiscard]] std::vector<Band> BandsOf(const std::vector<LevelFacts>& levels);

/// The report as a Markdown page: one table row per band. `tableNames` names the tables' shapes.
[[nodiscard]] std::string ReportText(const std::vector<Band>& bands,
                                     const std::map<int, std::string>& tableNames);

/// One row of a report read back: the band and its slack and cushion-or-combination share.
struct ReportRow {
    std::string mode;
    int first = 0;
    int last = 0;
    double slack = 0.0;
    double cushionOrCombination = 0.0;
};
/// Reads the band rows of a report written by `ReportText`.
[[nodiscard]] engine::Result<std::vector<ReportRow>> ReadReport(const std::string& text);

/// Reads every layout of `layouts` that has a stored solution in `solutions`, replays each and writes
/// the report to `out`; answers its text. Levels without a solution are left out and counted in the
/// page. An error names the level whose stored solution does not win it.
[[nodiscard]] engine::Result<std::string>
WriteReport(LevelSolver& solver, const std::filesystem::path& layouts, const std::filesystem::path& solutions,
            const std::filesystem::path& content, const std::filesystem::path& out);

} // namespace levelc
