/*
 * Carries three values from the engine settings to the classes that use them: From collects them
 * with fallbacks, and Apply hands them on.
 */
#include "game/foundation/DataSettings.h"

#include "game/foundation/DataLoader.h"
#include "game/foundation/GameDataEncryption.h"
#include "game/foundation/MiscUtils.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace game {

DataSettings DataSettings::From(const engine::Settings& settings) {
    // The address falls back to what BaseUrl holds at this moment, so a From made after an Apply
    // carries the applied address forward.
    return DataSettings{settings.GetString(kEncryptionKey, GameDataEncryption::kDefaultKey),
                        settings.GetString(kContentServerUrl, DataLoader::BaseUrl()),
                        settings.GetString(kSupportEmail, MiscUtils::DefaultSupportAddress())};
}

void DataSettings::Apply() const {
    // The key itself is never logged.
    if (auto status = GameDataEncryption::SetEncryptionKey(encryptionKey); !status)
        engine::Log::Error("Failed to apply the setting '{}': {}", kEncryptionKey, status.ErrorMessage());
    // A refused key does not stop the other two values from being applied.
    DataLoader::SetBaseUrl(contentServerUrl);
    MiscUtils::SetDefaultSupportAddress(supportEmail);
}

} // namespace game
