#pragma once

#include "game/foundation/LocalSaveCodec.h"

#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class DataFolder;
class HttpClient;
class Preferences;
class Settings;
} // namespace engine

namespace game {

class IAnalyticsEvents;

/// Values the save store is built with; the keys come from the settings and are never logged.
struct SaveStoreSettings {
    std::string localXorKey;
    std::string serverXorKey;
    /// The data server's base address ("http://127.0.0.1:8090" for local play).
    std::string serverUrl;
    std::string deviceUuid;
    std::string packageName;
    std::string version;
    std::string platform = "android";

    /// Reads the "cloud" section and the application id and version; the device id is the caller's.
    [[nodiscard]] static SaveStoreSettings From(const engine::Settings& settings);
    /// Refuses keys the store cannot work with: a local key under 2 bytes, a server key under 2 characters
    /// or of odd length.
    [[nodiscard]] engine::Status Validate() const;
};

/// What the save store works through; the folder is required, the rest may be null (no preference stamp,
/// no cloud copy, no analytics).
struct SaveStoreServices {
    engine::DataFolder* folder = nullptr;
    engine::Preferences* prefs = nullptr;
    engine::HttpClient* http = nullptr;
    IAnalyticsEvents* analytics = nullptr;
    /// Unix seconds for request timestamps; the system's wall clock when empty.
    std::function<std::int64_t()> unixNow;
    /// Checks a fetched cloud copy beyond its version and device (the value types the model reads).
    std::function<engine::Status(const SaveDictionary&)> checkCloudCopy;
};

} // namespace game
