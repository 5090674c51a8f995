// `levelc report`: the difficulty report of the stored levels, from replaying their solutions.

#include "apps/levelc/commands/Commands.h"

#include "apps/levelc/generator/DifficultyReport.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

namespace levelc {
namespace {

// The default paths are relative, so they resolve against the folder the command is run from.
struct ReportOptions {
    std::string layouts = "content-src/levels";
    std::string solutions = "content-src/solutions";
    std::string content = "content";
    std::string out = "content-src/levels/DIFFICULTY.md";
};

// Returns the process exit code: 0 once the report is written and printed, 1 when the solver
// cannot be made or the report fails.
int Report(const ReportOptions& options) {
    auto solver = LevelSolver::Create(options.content);
    if (!solver) {
        engine::Log::Error("{}", solver.ErrorMessage());
        return 1;
    }
    // WriteReport writes the file and hands back the same text, so stdout gets the page only after
    // the file was written without error.
    auto text =
        WriteReport(*solver.Value(), options.layouts, options.solutions, options.content, options.out);
    if (!text) {
        engine::Log::Error("{}", text.ErrorMessage());
        return 1;
    }
    std::fputs(text.Value().c_str(), stdout);
    return 0;
}

} // namespace

void AddReportCommand(CLI::App& app, CommandContext& context) {
    // CLI11 fills these fields while parsing, after this function has returned. The callback's
    // copy of the shared pointer keeps them alive until then.
    auto options = std::make_shared<ReportOptions>();
    CLI::App* report = app.add_subcommand(
        "report",
        "Write the difficulty report of the stored levels (replaying each stored solution) and print it");
    report->add_option("--src", options->layouts, "Folder of the level layouts")->capture_default_str();
    report->add_option("--solutions", options->solutions, "Folder of the stored solutions")
        ->capture_default_str();
    report->add_option("--content", options->content, "The game's content folder")->capture_default_str();
    report->add_option("--out", options->out, "The report file")->capture_default_str();
    // The context is held by reference and must outlive the parsing of the command line.
    report->callback([&context, options] { context.exitCode = Report(*options); });
}

} // namespace levelc
