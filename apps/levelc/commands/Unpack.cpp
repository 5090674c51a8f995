// `levelc unpack`: the packaged level files of content/Level back into the layouts of content-src/levels.

#include "apps/levelc/commands/Commands.h"
#include "apps/levelc/commands/Progress.h"

#include "apps/levelc/authoring/LevelUnpack.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace levelc {
namespace {

struct UnpackOptions {
    std::string packaged = "content/Level";
    std::string layouts = "content-src/levels";
    std::string settingsFile = "content/settings.json";
};

// Returns 0 when the unpacking succeeds and 1 when the key cannot be had or UnpackLevels reports
// an error.
int Unpack(const UnpackOptions& options) {
    // The key comes first, so a bad settings file ends the run before an engine is started or a
    // layout written.
    auto key = KeyFrom(options.settingsFile);
    if (!key) {
        engine::Log::Error("{}", key.ErrorMessage());
        return 1;
    }
    // The records are loaded into layouts of scene objects, so the tool runs an engine of its own.
    engine::Engine engine({}, std::make_unique<engine::SimulatedClock>(0.0));
    // The total is known only once UnpackLevels reports progress, so the first callback makes the
    // bar. It stays null when no progress is ever reported.
    std::unique_ptr<Progress> bar;
    auto report = UnpackLevels(options.packaged, options.layouts, key.Value(), [&bar](int done, int total) {
        if (!bar)
            bar = std::make_unique<Progress>("Unpacking levels", total);
        bar->Update(done);
    });
    // The bar's line is ended on success and failure alike, before anything is logged, so that a
    // message does not land on the end of a half-drawn bar.
    if (bar)
        bar->Finish();
    if (!report) {
        engine::Log::Error("{}", report.ErrorMessage());
        return 1;
    }
    engine::Log::Info("Unpacked {} levels: {} layouts written, {} unchanged", report.Value().levels,
                      report.Value().filesWritten, report.Value().filesUnchanged);
    return 0;
}

} // namespace

void AddUnpackCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<UnpackOptions>();
    CLI::App* unpack =
        app.add_subcommand("unpack", "Write the level layouts back from the packaged level files");
    unpack->add_option("--in", options->packaged, "Folder of the packaged level files")
        ->capture_default_str();
    unpack->add_option("--out", options->layouts, "Folder of the level layouts")->capture_default_str();
    unpack->add_option("--settings", options->settingsFile, "Settings file whose data key to use")
        ->capture_default_str();
    // The captured shared pointer keeps the option fields alive from the set-up here until the
    // command runs.
    unpack->callback([&context, options] { context.exitCode = Unpack(*options); });
}

} // namespace levelc
