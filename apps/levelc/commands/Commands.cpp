#include "apps/levelc/commands/Commands.h"

#include "game/foundation/DataSettings.h"
#include "game/foundation/GameDataEncryption.h"

#include "engine/platform/Settings.h"

#include <fmt/format.h>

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

} // namespace levelc
