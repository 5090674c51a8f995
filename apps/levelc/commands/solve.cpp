// levelc solve MODE:ID: plays a packaged level headless with the game's own rules until a winning shot
// list turns up, prints it and the search's figures, and writes it as a shot file when asked.

#include "apps/levelc/commands/solve.h"

#include "apps/levelc/authoring/LevelBuild.h"
#include "apps/levelc/solver/LevelSolver.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/DataSettings.h"
#include "game/levels/ShotScript.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace levelc {

namespace {

// The budget and beam defaults are taken from SolverBudget, so the help text and the solver cannot
// drift apart. The level has no default because the command line requires it.
struct SolveOptions {
    std::string level;
    std::string content = "content";
    std::string levelsDir;
    std::string settings = "content/settings.json";
    std::string out;
    double budget = SolverBudget{}.cpuSeconds;
    int beam = SolverBudget{}.beamWidth;
    std::uint64_t seed = 1;
};

// Returns 2 for a malformed level reference, 1 for a failed load, search or write, and 0 when a
// win was found and, if asked for, written.
int Solve(const SolveOptions& options) {
    std::string error;
    const std::optional<game::LevelRef> ref = game::LevelRef::Parse(options.level, error);
    if (!ref) {
        engine::Log::Error("MODE:ID: {}", error);
        return 2;
    }
    auto settings = engine::Settings::Load(options.settings, {});
    if (!settings) {
        engine::Log::Error("{}", settings.ErrorMessage());
        return 1;
    }
    // The data settings are applied before the solver is created and before the level is loaded,
    // so both work with the chosen settings file.
    game::DataSettings::From(settings.Value()).Apply();
    auto solver = LevelSolver::Create(std::filesystem::absolute(options.content));
    if (!solver) {
        engine::Log::Error("{}", solver.ErrorMessage());
        return 1;
    }
    // --levels-dir: level files of a developer's folder come before the packaged ones.
    if (!options.levelsDir.empty()) {
        // Installed after the solver is created, so this reader is the one in place when the level
        // is loaded below. It captures the folder by value because it lives on after this block.
        game::DataBase::SetResourceReader(
            [dir = std::filesystem::absolute(options.levelsDir)](std::string_view path) {
                // Only paths under Level/ are looked for in the folder. One that cannot be read
                // there falls through to the packaged content, so the folder may hold just the
                // levels being worked on.
                if (path.starts_with("Level/"))
                    if (auto text = engine::Resources::LoadTextIn(dir, path))
                        return text;
                return engine::Resources::LoadText(path);
            });
    }
    std::optional<game::LevelData> level = game::DataBase::LoadLevelData(ref->mode, ref->id);
    if (!level) {
        engine::Log::Error("Level {} cannot be loaded (its record is missing or broken)", options.level);
        return 1;
    }
    const SolverBudget budget{options.budget, options.beam};
    const Solution solution = solver.Value()->Solve(*level, budget, options.seed);
    const std::string text = ShotScriptText(solution.script);
    // The shot list is printed before the win is checked, so a failed search still shows the
    // script it returned, followed by its figures.
    std::fputs(text.c_str(), stdout);
    // A search that used no measurable CPU time reports a rate of 0 instead of dividing by zero;
    // 500 simulations in 2 seconds give 250.
    const double rate = solution.cpuSeconds > 0.0 ? solution.simulations / solution.cpuSeconds : 0.0;
    // In the format string a doubled brace prints as a single one, which makes the output one JSON
    // object on its own line.
    std::printf("%s\n", fmt::format(R"({{"level":"{}","won":{},"shots":{},"stars":{},"shotsLeft":{},)"
                                    R"("simulations":{},"cpuSeconds":{:.3f},"simulationsPerSecond":{:.1f}}})",
                                    options.level, solution.won, solution.script.lines.size(), solution.star,
                                    solution.shotsLeft, solution.simulations, solution.cpuSeconds, rate)
                            .c_str());
    std::fflush(stdout);
    // Leaving here without a win means the output file only ever receives a winning list, and an
    // earlier one is not overwritten by a failed search.
    if (!solution.won) {
        engine::Log::Error("No win of level {} found within {} CPU seconds", options.level, options.budget);
        return 1;
    }
    if (!options.out.empty()) {
        if (auto wrote = WriteIfChanged(options.out, text); !wrote) {
            engine::Log::Error("{}", wrote.ErrorMessage());
            return 1;
        }
    }
    return 0;
}

} // namespace

void AddSolveCommand(CLI::App& app, int& code) {
    auto options = std::make_shared<SolveOptions>();
    CLI::App* command = app.add_subcommand("solve", "Find a winning shot list for a packaged level");
    command->add_option("LEVEL", options->level, "The level as MODE:ID (mode 0 to 4)")->required();
    command->add_option("--content", options->content, "The game's content folder")->capture_default_str();
    command->add_option("--levels-dir", options->levelsDir,
                        "Read Level/ files from DIR ahead of the content");
    command->add_option("--settings", options->settings, "Settings file whose data key to use")
        ->capture_default_str();
    command->add_option("--out", options->out, "Write the winning shot list to FILE (JSON lines)");
    // Zero and negative values for the budget and the beam are rejected while parsing, so Solve
    // does not check them again.
    command->add_option("--budget", options->budget, "CPU seconds the search may spend")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    command->add_option("--beam", options->beam, "Positions kept after each shot")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    command->add_option("--seed", options->seed, "Seed of the search's order")->capture_default_str();
    // The exit code is stored through a reference, so the caller's variable must still exist when
    // the command line is parsed.
    command->callback([options, &code] { code = Solve(*options); });
}

} // namespace levelc
