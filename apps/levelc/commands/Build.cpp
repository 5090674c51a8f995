// `levelc build`: the level layouts of content-src/levels into the packaged files of content/Level.

#include "apps/levelc/commands/Commands.h"

#include "apps/levelc/authoring/LevelBuild.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace levelc {
namespace {

struct BuildOptions {
    std::string layouts = "content-src/levels";
    std::string out = "content/Level";
    std::string settingsFile = "content/settings.json";
};

// Returns the process exit code: 0 once the build has succeeded, 1 after logging the error that
// stopped it.
int Build(const BuildOptions& options) {
    // The key is resolved before the engine starts and before any level is built, so unusable
    // settings end the run with the output folder untouched.
    auto key = KeyFrom(options.settingsFile);
    if (!key) {
        engine::Log::Error("{}", key.ErrorMessage());
        return 1;
    }
    // The layouts are built as scene objects, so the tool runs an engine of its own.
    engine::Engine engine({}, std::make_unique<engine::SimulatedClock>(0.0));
    auto report = BuildLevels(options.layouts, options.out, key.Value());
    if (!report) {
        engine::Log::Error("{}", report.ErrorMessage());
        return 1;
    }
    engine::Log::Info("Built {} levels: {} files written, {} unchanged, {} stale removed",
                      report.Value().levels, report.Value().filesWritten, report.Value().filesUnchanged,
                      report.Value().filesRemoved);
    return 0;
}

} // namespace

void AddBuildCommand(CLI::App& app, CommandContext& context) {
    // CLI11 keeps references to these fields and fills them while parsing, after this function has
    // returned. The callback's copy of the shared pointer keeps them alive until then.
    auto options = std::make_shared<BuildOptions>();
    CLI::App* build = app.add_subcommand("build", "Build the packaged level files from the level layouts");
    build->add_option("--src", options->layouts, "Folder of the level layouts")->capture_default_str();
    build->add_option("--out", options->out, "Folder of the packaged level files")->capture_default_str();
    build->add_option("--settings", options->settingsFile, "Settings file whose data key to use")
        ->capture_default_str();
    // `context` is captured by reference, so the caller has to keep it alive until parsing is
    // over.
    build->callback([&context, options] { context.exitCode = Build(*options); });
}

} // namespace levelc
