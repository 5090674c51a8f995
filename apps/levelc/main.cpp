// The level authoring tool: enciphers and deciphers the packaged data files.

#include "game/foundation/DataSettings.h"
#include "game/foundation/GameDataEncryption.h"
#include "game/records/JsonFields.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Settings.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The key the game will read its files with: the settings file's, else the built-in default.
engine::Result<std::string> KeyFrom(const std::string& settingsFile) {
    if (settingsFile.empty())
        return std::string(game::GameDataEncryption::kDefaultKey);
    auto settings = engine::Settings::Load(settingsFile, {});
    if (!settings)
        return engine::Error{settings.ErrorMessage()};
    std::string key = game::DataSettings::From(settings.Value()).encryptionKey;
    if (key.empty())
        return engine::Error{fmt::format("the setting '{}' is empty", game::DataSettings::kEncryptionKey)};
    return key;
}

// Never touches an output that already holds the text, not even its time, so a build changes nothing in
// a checkout whose files are current (and succeeds in a read-only one); otherwise writes a private
// temporary file and renames it over the output.
engine::Status WriteOutput(const std::filesystem::path& out, const std::string& text) {
    if (auto existing = engine::ReadWholeFile(out); existing && existing.Value() == text)
        return {};
    if (out.has_parent_path())
        std::filesystem::create_directories(out.parent_path());
    std::filesystem::path temp = out;
    temp += fmt::format(".{}", ::getpid());
    if (auto status = engine::WriteFileAtomic(temp, text); !status)
        return status;
    std::error_code ec;
    std::filesystem::rename(temp, out, ec);
    if (ec)
        return engine::Error{fmt::format("Failed to write '{}': {}", out.string(), ec.message())};
    return {};
}

int Transform(const std::string& in, const std::string& out, const std::string& settingsFile, bool encipher) {
    auto key = KeyFrom(settingsFile);
    if (!key) {
        engine::Log::Error("{}", key.ErrorMessage());
        return 1;
    }
    auto text = engine::ReadWholeFile(in);
    if (!text) {
        engine::Log::Error("{}", text.ErrorMessage());
        return 1;
    }
    // Only text the game can read back is packaged.
    if (encipher) {
        if (auto json = game::jsonfields::Parse(text.Value()); !json) {
            engine::Log::Error("Failed to encipher '{}': {}", in, json.ErrorMessage());
            return 1;
        }
    }
    const std::string result = game::GameDataEncryption::XorWithKey(text.Value(), key.Value());
    if (auto status = WriteOutput(out, result); !status) {
        engine::Log::Error("{}", status.ErrorMessage());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Level authoring tool"};
    app.require_subcommand(1);
    std::string in;
    std::string out;
    std::string settingsFile;
    int code = 0;
    for (const bool encipher : {true, false}) {
        CLI::App* command = app.add_subcommand(encipher ? "encipher" : "decipher",
                                               encipher ? "Encipher a JSON data file for packaging"
                                                        : "Decipher a packaged data file to its JSON text");
        command->add_option("IN", in, "Input file")->required();
        command->add_option("OUT", out, "Output file")->required();
        command->add_option("--settings", settingsFile,
                            "Settings file whose data key to use (default: the built-in key)");
        command->callback([&, encipher] { code = Transform(in, out, settingsFile, encipher); });
    }
    CLI11_PARSE(app, argc, argv);
    return code;
}
