/*
 * Settles the data key and the content folder that the subcommands work with. `KeyFrom` only looks
 * the key up, while `UseContent` also installs it, together with the resource root, as
 * process-wide state, so it has to run before packaged files are read.
 */
#include "apps/levelc/commands/Commands.h"

#include "game/foundation/DataSettings.h"
#include "game/foundation/GameDataEncryption.h"

#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"

#include <fmt/format.h>

#include <filesystem>

namespace levelc {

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

// The folder and the key are both checked before anything global is set, so a failure in either
// leaves the loader as it was.
engine::Status UseContent(const std::string& contentFolder, const std::string& settingsFile) {
    std::error_code ec;
    if (!std::filesystem::is_directory(contentFolder, ec))
        return engine::Error{
            fmt::format("The content folder '{}' does not exist (run from the repository root "
                        "or pass --content)",
                        contentFolder)};
    auto key = KeyFrom(settingsFile);
    if (!key)
        return engine::Error{key.ErrorMessage()};
    if (auto set = game::GameDataEncryption::SetEncryptionKey(key.Value()); !set)
        return set;
    // Made absolute so that a later change of working directory does not move the root.
    engine::Resources::SetRoot(std::filesystem::absolute(contentFolder));
    return engine::Status::Success();
}

} // namespace levelc
