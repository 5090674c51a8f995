#pragma once

#include "engine/core/Result.h"

#include <string>

namespace engine {

class DataFolder;
struct PlatformSettings;

/// What the game knows about the device it runs on.
struct DeviceInfo {
    std::string deviceId;        ///< stable unique id, kept in the data folder
    std::string model;           ///< e.g. the machine's product name
    std::string operatingSystem; ///< platform name and release, e.g. "Linux 6.1.0"
    std::string language;        ///< the system language's English name, e.g. "English"; "Unknown"
    std::string languageCode;    ///< ISO 639-1 code, e.g. "en"; empty when unknown
    int ramMegabytes = 0;
    std::string applicationId;
    std::string applicationVersion;
    std::string productName;

    /// Name of the file in the data folder that keeps the device id.
    static constexpr const char* kDeviceIdFile = "device_id";

    /// Gathers the device's facts; the id is read from the data folder, or made and stored on first run.
    [[nodiscard]] static DeviceInfo Gather(DataFolder& folder, const PlatformSettings& settings);

    /// The device id kept in the data folder, made (a new GUID) and stored when there is none.
    [[nodiscard]] static Result<std::string> LoadOrCreateDeviceId(DataFolder& folder);

    /// English name of an ISO 639-1 language code ("de" -> "German"); "Unknown" for others.
    [[nodiscard]] static std::string LanguageName(std::string_view code);
};

} // namespace engine
