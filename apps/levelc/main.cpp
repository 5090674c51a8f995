// The level authoring tool: builds the packaged level files from their authoring layouts and back,
// checks them, and enciphers and deciphers the packaged data files. Each subcommand lives in a file of its
// own under commands/ and is added here with one line.

#include "apps/levelc/commands/Commands.h"
#include "apps/levelc/commands/solve.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"Level authoring tool"};
    app.require_subcommand(1);
    levelc::CommandContext context;
    levelc::AddCipherCommands(app, context);
    levelc::AddBuildCommand(app, context);
    levelc::AddUnpackCommand(app, context);
    levelc::AddValidateCommand(app, context);
    levelc::AddDupesCommand(app, context);
    levelc::AddShowCommand(app, context);
    levelc::AddSolveCommand(app, context.exitCode);
    levelc::AddGenerateCommands(app, context);
    levelc::AddReportCommand(app, context);
    CLI11_PARSE(app, argc, argv);
    return context.exitCode;
}
