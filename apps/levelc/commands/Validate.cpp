// `levelc validate`: every packaged level, read as the game reads it, against the rules the content keeps.

#include "apps/levelc/commands/Commands.h"
#include "apps/levelc/commands/Progress.h"

#include "apps/levelc/authoring/LevelValidate.h"
#include "apps/levelc/authoring/ShippedLevels.h"

#include "engine/core/Log.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <memory>

namespace levelc {
namespace {

struct ValidateCommandOptions {
    std::string content = "content";
    std::string solutions = "content-src/solutions";
    std::string settingsFile = "content/settings.json";
    bool requireAll = false;
};

// Returns 0 only when the content could be used and no error was found. Warnings are logged and
// counted but leave the exit code alone.
int Validate(const ValidateCommandOptions& options) {
    // This has to succeed before PackagedReader is asked for below, since the check reads the
    // levels through that reader.
    if (auto used = UseContent(options.content, options.settingsFile); !used) {
        engine::Log::Error("{}", used.ErrorMessage());
        return 1;
    }
    // Declared ahead of the options because their progress callback refers to it; the bar is made
    // at the first call, when the total is known.
    std::unique_ptr<Progress> bar;
    ValidateOptions check;
    check.solutions = options.solutions;
    check.requireAll = options.requireAll;
    check.progress = [&bar](int done, int total) {
        if (!bar)
            bar = std::make_unique<Progress>("Checking levels", total);
        bar->Update(done);
    };
    const ValidateReport report = ValidateLevels(PackagedReader(), check);
    // Ends the bar's line before the findings are logged, so the first of them starts on a line of
    // its own.
    if (bar)
        bar->Finish();
    for (const std::string& warning : report.warnings)
        engine::Log::Warning("{}", warning);
    for (const std::string& error : report.errors)
        engine::Log::Error("{}", error);
    // The summary goes to stdout while the bar uses stderr. One error and two warnings end it with
    // "1 fault, 2 level files missing between them"; with neither it ends with "no faults".
    fmt::print("Checked {} levels on {} tables: {} {}{}\n", report.levels, report.tables,
               report.errors.empty() ? "no" : std::to_string(report.errors.size()),
               report.errors.size() == 1 ? "fault" : "faults",
               report.warnings.empty()
                   ? ""
                   : fmt::format(", {} level files missing between them", report.warnings.size()));
    // Scripts can rely on this code: any error makes it 1, missing files reported as warnings do
    // not.
    return report.errors.empty() ? 0 : 1;
}

} // namespace

void AddValidateCommand(CLI::App& app, CommandContext& context) {
    // Shared with the callback, because parsing writes into these fields after this function has
    // returned.
    auto options = std::make_shared<ValidateCommandOptions>();
    CLI::App* validate = app.add_subcommand("validate", "Check every packaged level as the game loads it");
    validate->add_option("--content", options->content, "The packaged content folder")->capture_default_str();
    validate->add_option("--solutions", options->solutions, "Folder of the stored solutions")
        ->capture_default_str();
    validate->add_option("--settings", options->settingsFile, "Settings file whose data key to use")
        ->capture_default_str();
    validate->add_flag("--require-all", options->requireAll,
                       "Every level of every mode must be there (the finished content)");
    validate->callback([&context, options] { context.exitCode = Validate(*options); });
}

} // namespace levelc
