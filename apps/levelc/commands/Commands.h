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

/// Each adds one subcommand (or a pair) to the tool; its callback sets `context.exitCode`.
void AddCipherCommands(CLI::App& app, CommandContext& context);
void AddBuildCommand(CLI::App& app, CommandContext& context);

} // namespace levelc
