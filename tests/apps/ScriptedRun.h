#pragma once

// Plays a shot list on one level in the built game, headless, as `billiards --level MODE:ID --shots FILE`
// does from the command line, and reads back the lines it printed.

#include "tests/support/TempFolder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace testsupport {

struct ScriptedRunResult {
    /// The game's exit code (-1 when it did not exit normally).
    int exitCode = -1;
    /// The result line ({"result": ..., "stars": ..., "crown": ...}), when one was printed.
    std::optional<nlohmann::json> result;
    /// Everything the run printed on stdout, for messages.
    std::string output;

    [[nodiscard]] bool Won() const { return result && result->value("result", "") == "success"; }
    [[nodiscard]] int Stars() const { return result ? result->value("stars", 0) : 0; }
    /// One line saying how the run ended, for a failure message.
    [[nodiscard]] std::string Summary() const {
        if (result)
            return result->dump();
        return fmt::format("no result line (exit code {})", exitCode);
    }
};

/// One fresh run (its own data folder, so no save, lives or tutorial carry over) of `level` ("MODE:ID")
/// with the shots of `shots`; `levelsDir`, when given, is read ahead of the packaged level files.
inline ScriptedRunResult PlayShotList(const std::string& level, const std::filesystem::path& shots,
                                      const std::filesystem::path& levelsDir = {}) {
    engine::testutil::TempFolder data;
    const std::filesystem::path out = data / "stdout.txt";
    std::string command = fmt::format("'{}' --headless --level {} --shots '{}' --data-dir '{}'",
                                      BILLIARDS_EXE, level, shots.string(), (data / "save").string());
    if (!levelsDir.empty())
        command += fmt::format(" --levels-dir '{}'", levelsDir.string());
    command += fmt::format(" > '{}' 2> '{}'", out.string(), (data / "stderr.txt").string());
    ScriptedRunResult run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        run.output += line + "\n";
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_object() && json.contains("result"))
            run.result = json;
    }
    return run;
}

} // namespace testsupport
