// `levelc generate`: new levels along the difficulty curve, each solved and replayed in the game before it
// is kept, on one worker process per core; and the hidden `generate-worker` those processes run.

#include "apps/levelc/commands/Commands.h"

#include "apps/levelc/generator/GenerationDriver.h"
#include "apps/levelc/generator/LevelWorker.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>
#include <unistd.h>

namespace levelc {
namespace {

// On Linux this link points at the running program, whatever name or directory it was started
// from. If it cannot be read, the bare program name is used.
std::filesystem::path SelfExe() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("levelc") : self;
}

// Keeps the path as given when it cannot be made absolute, instead of throwing.
std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute;
}

// Reads a mode given as its number or its name.
std::optional<game::GameMode> ModeFrom(const std::string& text) {
    // The match is exact: "2" and the name of mode 2 give the same result, while "02" or a name in
    // lower case gives none.
    for (int mode = 0; mode < game::kGameModeCount; ++mode)
        if (text == std::to_string(mode) || text == ModeName(static_cast<game::GameMode>(mode)))
            return static_cast<game::GameMode>(mode);
    return std::nullopt;
}

// `mode` and `billiards` are kept as the text typed, because `Generate` has to resolve them before
// they can go into `settings`.
struct GenerateOptions {
    GenerateSettings settings;
    std::string mode;
    std::string billiards;
};

// Checks everything it can before `RunGeneration` starts the long work, and completes
// `options.settings` in place, which is why the parameter is not const. Each failed check is
// logged and gives exit code 1.
int Generate(GenerateOptions& options) {
    GenerateSettings& s = options.settings;
    // With no `--mode`, `s.mode` keeps its initial value and no restriction is set here.
    if (!options.mode.empty()) {
        s.mode = ModeFrom(options.mode);
        if (!s.mode) {
            engine::Log::Error("--mode: '{}' is no game mode (0 to 4, or Normal, TargetBall, TargetPocket, "
                               "Squence, Mixed)",
                               options.mode);
            return 1;
        }
    }
    s.self = SelfExe();
    // By default the game is looked for beside this program: for /opt/tools/levelc that is
    // /opt/tools/billiards.
    s.billiards = options.billiards.empty() ? s.self.parent_path() / "billiards"
                                            : std::filesystem::path(options.billiards);
    if (!std::filesystem::exists(s.billiards)) {
        engine::Log::Error("--billiards: the game '{}' is not there (build it, or name it)",
                           s.billiards.string());
        return 1;
    }
    // Run from elsewhere than the repository root, the default folders are not there: say which.
    for (const auto& [folder, flag] : {std::pair{s.layouts, "--src"}, std::pair{s.content, "--content"}}) {
        if (!std::filesystem::is_directory(folder)) {
            engine::Log::Error("{}: the folder '{}' is not there (run from the repository root, or name it)",
                               flag, folder.string());
            return 1;
        }
    }
    // The key itself is not kept, since a worker reads it again from its own `--settings`. Looking
    // it up here reports a bad settings file once, before generation starts.
    if (auto key = KeyFrom(s.settings.string()); !key) {
        engine::Log::Error("{}", key.ErrorMessage());
        return 1;
    }
    // Absolute paths name the same files whatever directory they are later used from. The list
    // holds pointers because the loop has to change the settings themselves and not copies. This
    // runs after the checks, so their messages show the paths as the user gave them.
    for (std::filesystem::path* path :
         {&s.layouts, &s.solutions, &s.content, &s.tables, &s.settings, &s.billiards})
        *path = Absolute(*path);
    std::error_code ec;
    std::filesystem::create_directories(s.solutions, ec);
    if (auto run = RunGeneration(s); !run) {
        engine::Log::Error("{}", run.ErrorMessage());
        return 1;
    }
    return 0;
}

struct WorkerOptions {
    std::uint64_t seed = 1;
    double budget = 4.0;
    int attempts = 8;
    std::string content = "content";
    std::string tables = "content-src/tables/tables.json";
    std::string settings = "content/settings.json";
    std::string billiards;
    std::string scratch;
};

// Runs one worker process: loads the key, tables and solver once, then answers jobs from standard
// input until `ServeJobs` returns.
int Work(const WorkerOptions& options) {
    // Answers go out on the original standard output alone; anything else printed goes to the log.
    const int answers = dup(STDOUT_FILENO);
    // The order matters: the original output must be duplicated before descriptor 1 is pointed at
    // standard error, or the way back to the parent process would be lost. A failed `dup` gives
    // -1, which `fdopen` turns into the null checked below.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    FILE* out = fdopen(answers, "w");
    if (out == nullptr) {
        engine::Log::Error("generate-worker: cannot keep its output");
        return 1;
    }
    // The root is set before the tables and the solver are loaded from the content folder.
    engine::Resources::SetRoot(options.content);
    auto key = KeyFrom(options.settings);
    auto tables = TableCatalogue::Load(options.tables, options.content);
    auto solver = LevelSolver::Create(options.content);
    // All three are attempted before any is tested, so one log line can report several failures
    // together.
    if (!key || !tables || !solver) {
        engine::Log::Error("generate-worker: {}{}{}", key.ErrorMessage(), tables.ErrorMessage(),
                           solver.ErrorMessage());
        return 1;
    }
    WorkerSettings settings;
    settings.seed = options.seed;
    settings.budget.cpuSeconds = options.budget;
    settings.attempts = options.attempts;
    settings.inGame = InGameReplaySettings{options.billiards, key.Value(), options.scratch};
    // The tables and the solver stay owned by the local results above, which outlive the worker.
    LevelWorker worker(tables.Value(), *solver.Value(), settings);
    ServeJobs(worker, std::cin, [out](const std::string& line) {
        std::fputs(line.c_str(), out);
        std::fputc('\n', out);
        // Output to a pipe is normally held back until a buffer fills, so without this flush a
        // finished answer could sit here while the parent waits for it.
        std::fflush(out);
    });
    std::fclose(out);
    return 0;
}

} // namespace

void AddGenerateCommands(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<GenerateOptions>();
    // A reference into the shared options: the option bindings below point at the same fields that
    // `Generate` later reads.
    GenerateSettings& s = options->settings;
    // `hardware_concurrency` may return 0 when the count is unknown, so 0 becomes 1 and 16 stays
    // 16. It is set before `--jobs` is added, because `capture_default_str` records the value the
    // field holds at that moment for the help text.
    s.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    CLI::App* generate = app.add_subcommand(
        "generate",
        "Generate levels along the difficulty curve; each is solved and won in the game before it is "
        "written. Resumable: levels with a layout and a solution are kept");
    generate->add_option("--seed", s.seed, "Seed of the layouts (the same seed makes the same levels)")
        ->required();
    generate->add_option("--mode", options->mode, "Only this mode (0 to 4 or its name)");
    generate->add_option("--from", s.from, "First level id")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    // No default is captured for this option, because the last level differs from mode to mode.
    generate->add_option("--to", s.to, "Last level id (default: each mode's last)")
        ->check(CLI::PositiveNumber);
    generate->add_option("--jobs", s.jobs, "Worker processes (default: one per core)")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    generate->add_option("--budget", s.budgetSeconds, "Solver CPU seconds per layout tried")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    generate->add_option("--attempts", s.attempts, "Layouts tried per level before it is given up")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    generate->add_option("--src", s.layouts, "Folder of the level layouts")->capture_default_str();
    generate->add_option("--solutions", s.solutions, "Folder of the stored solutions")->capture_default_str();
    generate->add_option("--content", s.content, "The game's content folder")->capture_default_str();
    generate->add_option("--tables", s.tables, "The table list (id, difficulty)")->capture_default_str();
    generate->add_option("--settings", s.settings, "Settings file whose data key to use")
        ->capture_default_str();
    generate->add_option("--billiards", options->billiards, "The game program (default: beside levelc)");
    generate->callback([&context, options] { context.exitCode = Generate(*options); });

    // Kept apart from the options of `generate`, since the two subcommands run in different
    // processes and values reach a worker only through its own command line.
    auto worker = std::make_shared<WorkerOptions>();
    CLI::App* work = app.add_subcommand("generate-worker", "One worker of `generate`: level jobs on stdin");
    work->group(""); // not listed: `generate` starts it
    work->add_option("--seed", worker->seed)->required();
    work->add_option("--budget", worker->budget);
    work->add_option("--attempts", worker->attempts);
    work->add_option("--content", worker->content);
    work->add_option("--tables", worker->tables);
    work->add_option("--settings", worker->settings);
    // Required here, unlike in `generate`: a worker does not search for the game beside itself.
    work->add_option("--billiards", worker->billiards)->required();
    work->add_option("--scratch", worker->scratch)->required();
    work->callback([&context, worker] { context.exitCode = Work(*worker); });
}

} // namespace levelc
