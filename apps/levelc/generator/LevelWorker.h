#pragma once

#include "apps/levelc/generator/InGameReplay.h"
#include "apps/levelc/generator/LayoutGenerator.h"
#include "apps/levelc/solver/LevelSolver.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace levelc {

struct WorkerSettings {
    std::uint64_t seed = 1;
    SolverBudget budget;
    /// Layouts tried for one level before it is given up.
    int attempts = 8;
    /// The game run that replays each solution before it is kept; off only in tests of the search.
    std::optional<InGameReplaySettings> inGame;
};

/// A finished level: its layout and winning shot list, or why none was found.
struct LevelOutcome {
    bool ok = false;
    std::string error;
    nlohmann::ordered_json layout;
    std::string solution;
    int attempts = 0;
    int slack = 0;
    double cpuSeconds = 0.0;
    int simulations = 0;

    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    [[nodiscard]] static LevelOutcome FromJson(const nlohmann::ordered_json& json);
};

/// Makes levels one at a time in this process: lays out a candidate, solves it, gives it the shots the
/// solution needs plus the curve's slack (a Normal level as many more as its solution needs for three
/// stars), and keeps it only when the game itself, replaying the solution in a fresh run, wins it.
class LevelWorker {
public:
    LevelWorker(const TableCatalogue& tables, LevelSolver& solver, WorkerSettings settings)
        : m_tables(tables), m_solver(solver), m_settings(std::move(settings)) {}

    /// A new level `levelId` of `mode`.
    [[nodiscard]] LevelOutcome Generate(game::GameMode mode, int levelId);
    /// A winning shot list for a layout that exists (its shots stay as they are).
    [[nodiscard]] LevelOutcome SolveLayout(const nlohmann::ordered_json& layout, const std::string& source);

private:
    /// Why a found solution cannot be kept, or nothing when it can.
    [[nodiscard]] std::optional<std::string> Check(const game::LevelData& record, const Solution& solution);

    const TableCatalogue& m_tables;
    LevelSolver& m_solver;
    WorkerSettings m_settings;
};

} // namespace levelc
