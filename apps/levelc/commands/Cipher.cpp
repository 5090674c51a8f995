// `levelc encipher` and `levelc decipher`: one packaged data file to and from its JSON text.

#include "apps/levelc/commands/Commands.h"

#include "apps/levelc/authoring/LevelBuild.h"

#include "game/foundation/GameDataEncryption.h"
#include "game/records/JsonFields.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace levelc {
namespace {

struct CipherOptions {
    std::string in;
    std::string out;
    // Left empty unless `--settings` is given, and `KeyFrom` then returns the built-in key.
    // `levelc build` defaults to content/settings.json instead, so name that file here to work on
    // its output when the two keys differ.
    std::string settingsFile;
};

// Both directions share one path, because XOR with the same key undoes itself: byte 0x7B with key
// byte 0x41 gives 0x3A, and 0x3A with 0x41 gives 0x7B again. The flag only decides whether the
// input is parsed as JSON first.
int Transform(const CipherOptions& options, bool encipher) {
    auto key = KeyFrom(options.settingsFile);
    if (!key) {
        engine::Log::Error("{}", key.ErrorMessage());
        return 1;
    }
    auto text = engine::ReadWholeFile(options.in);
    if (!text) {
        engine::Log::Error("{}", text.ErrorMessage());
        return 1;
    }
    // Only text the game can read back is packaged.
    if (encipher) {
        // The parsed value is dropped; the original text is what gets enciphered, so its
        // formatting and field order come through unchanged.
        if (auto json = game::jsonfields::Parse(text.Value()); !json) {
            engine::Log::Error("Failed to encipher '{}': {}", options.in, json.ErrorMessage());
            return 1;
        }
    }
    const std::string result = game::GameDataEncryption::XorWithKey(text.Value(), key.Value());
    if (auto wrote = WriteIfChanged(options.out, result); !wrote) {
        engine::Log::Error("{}", wrote.ErrorMessage());
        return 1;
    }
    return 0;
}

} // namespace

void AddCipherCommands(CLI::App& app, CommandContext& context) {
    for (const bool encipher : {true, false}) {
        // Each pass makes its own options, so the two subcommands do not share fields. `encipher`
        // is captured by value because the loop variable is gone by the time the callback runs.
        auto options = std::make_shared<CipherOptions>();
        CLI::App* command = app.add_subcommand(encipher ? "encipher" : "decipher",
                                               encipher ? "Encipher a JSON data file for packaging"
                                                        : "Decipher a packaged data file to its JSON text");
        command->add_option("IN", options->in, "Input file")->required();
        command->add_option("OUT", options->out, "Output file")->required();
        command->add_option("--settings", options->settingsFile,
                            "Settings file whose data key to use (default: the built-in key)");
        command->callback(
            [&context, options, encipher] { context.exitCode = Transform(*options, encipher); });
    }
}

} // namespace levelc
