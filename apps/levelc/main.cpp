// The level authoring tool: builds the packaged level files from their authoring layouts, and enciphers
// and deciphers the packaged data files.

#include "apps/levelc/authoring/LevelBuild.h"
#include "apps/levelc/commands/solve.h"

#include "game/foundation/DataSettings.h"
#include "game/foundation/GameDataEncryption.h"
#include "game/records/JsonFields.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Settings.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>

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
    if (auto wrote = levelc::WriteIfChanged(out, result); !wrote) {
        engine::Log::Error("{}", wrote.ErrorMessage());
        return 1;
    }
    return 0;
}

int Build(const std::string& layouts, const std::string& out, const std::string& settingsFile) {
    auto key = KeyFrom(settingsFile);
    if (!key) {
        engine::Log::Error("{}", key.ErrorMessage());
        return 1;
    }
    // The layouts are built as scene objects, so the tool runs an engine of its own.
    engine::Engine engine({}, std::make_unique<engine::SimulatedClock>(0.0));
    auto report = levelc::BuildLevels(layouts, out, key.Value());
    if (!report) {
        engine::Log::Error("{}", report.ErrorMessage());
        return 1;
    }
    engine::Log::Info("Built {} levels: {} files written, {} unchanged", report.Value().levels,
                      report.Value().filesWritten, report.Value().filesUnchanged);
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
    std::string layouts = "content-src/levels";
    std::string levelsOut = "content/Level";
    std::string buildSettings = "content/settings.json";
    CLI::App* build = app.add_subcommand("build", "Build the packaged level files from the level layouts");
    build->add_option("--src", layouts, "Folder of the level layouts")->capture_default_str();
    build->add_option("--out", levelsOut, "Folder of the packaged level files")->capture_default_str();
    build->add_option("--settings", buildSettings, "Settings file whose data key to use")
        ->capture_default_str();
    build->callback([&] { code = Build(layouts, levelsOut, buildSettings); });
    levelc::AddSolveCommand(app, code);
    CLI11_PARSE(app, argc, argv);
    return code;
}
