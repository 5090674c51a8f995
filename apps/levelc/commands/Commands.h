#pragma once

#include "engine/core/Result.h"

#include <string>

namespace CLI {
class App;
}

namespace levelc {

/// What the subcommands share while the tool runs: the exit code the one that ran leaves.
struct CommandContext {
    int exitCode = 0;
};

/// The data key the game reads its files with: the settings file's "data.encryptionKey", else the
/// built-in default when no settings file is named. Fails naming the file or the empty setting.
[[nodiscard]] engine::Result<std::string> KeyFrom(const std::string& settingsFile);

/// Makes the game's loader read the packaged content of `contentFolder` with the data key of the settings
/// file (as `KeyFrom`). Fails naming the folder or the settings.
[[nodiscard]] engine::Status UseContent(const std::string& contentFolder, const std::string& settingsFile);

/// Each adds one subcommand (or a pair) to the tool; its callback sets `context.exitCode`.
void AddCipherCommands(CLI::App& app, CommandContext& context);
void AddBuildCommand(CLI::App& app, CommandContext& context);
void AddUnpackCommand(CLI::App& app, CommandContext& context);
void AddValidateCommand(CLI::App& app, CommandContext& context);
void AddDupesCommand(CLI::App& app, CommandContext& context);
void AddShowCommand(CLI::App& app, CommandContext& context);
void AddGenerateCommands(CLI::App& app, CommandContext& context);
void AddReportCommand(CLI::App& app, CommandContext& context);

} // namespace levelc
