#pragma once

#include "apps/levelc/generator/LevelWorker.h"

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace levelc {

/// Levels laid out by hand for the tutorials (and Normal level 1): the generator never writes them.
[[nodiscard]] const std::set<std::pair<int, int>>& HandMadeLevels();

/// One level the driver has to see to.
struct LevelJob {
    game::GameMode mode = game::GameMode::Normal;
    int levelId = 1;
    /// The layout exists (made by hand or an earlier run) and only wants a solution.
    bool solveOnly = false;
};

/// What `levelc generate` works on and where it writes.
struct GenerateSettings {
    std::uint64_t seed = 1;
    std::optional<game::GameMode> mode;
    int from = 1;
    /// Last level id; 0 for each mode's last.
    int to = 0;
    int jobs = 1;
    double budgetSeconds = 4.0;
    int attempts = 8;
    std::filesystem::path layouts = "content-src/levels";
    std::filesystem::path solutions = "content-src/solutions";
    std::filesystem::path content = "content";
    std::filesystem::path tables = "content-src/tables/tables.json";
    std::filesystem::path settings = "content/settings.json";
    std::filesystem::path billiards;
    /// The levelc program the workers run.
    std::filesystem::path self;
    /// Scratch space of the workers; a fresh temporary folder when empty.
    std::filesystem::path scratch;
};

/// The file names of a level's layout and stored solution.
[[nodiscard]] std::filesystem::path LayoutPath(const GenerateSettings& settings, game::GameMode mode, int id);
[[nodiscard]] std::filesystem::path SolutionPath(const GenerateSettings& settings, game::GameMode mode,
                                                 int id);

/// The levels to see to, in the order they land: the challenge modes, then Normal 1 to 400, then the
/// rest of Normal. A level whose layout and solution both exist is done and left out, as is every
/// hand-made level; a layout without a solution is solved as it stands.
[[nodiscard]] std::vector<LevelJob> PlanJobs(const GenerateSettings& settings);

/// Runs the whole job: one worker process per job slot (this program's hidden worker command), each
/// given one level at a time over a pipe; each finished level is written as it arrives. Progress on
/// stderr. Fails when any level found no kept solution (the others are written all the same).
[[nodiscard]] engine::Status RunGeneration(const GenerateSettings& settings);

/// The worker's side: reads one job a line from `in` and answers each with one outcome line.
void ServeJobs(LevelWorker& worker, std::istream& in, const std::function<void(const std::string&)>& answer);

} // namespace levelc
