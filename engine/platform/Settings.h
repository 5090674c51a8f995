#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The game's settings: the packaged settings file deep-merged with the player's override file. Values
/// are read by dotted key ("http.connectTimeoutSeconds"); a missing key or a value of another type
/// answers the given default. Values are never logged, since some of them are keys.
class Settings {
public:
    /// Empty settings: every read answers its default.
    Settings() = default;
    explicit Settings(nlohmann::ordered_json root);

    /// Reads the packaged file (required) and merges the override file over it when it exists. A broken
    /// override is logged and ignored, so a bad edit by hand never stops the game.
    [[nodiscard]] static Result<Settings> Load(const std::filesystem::path& packagedFile,
                                               const std::filesystem::path& overrideFile);

    /// Merges objects key by key, recursively; any other value of the overlay replaces the base's.
    static void DeepMerge(nlohmann::ordered_json& base, const nlohmann::ordered_json& overlay);

    [[nodiscard]] bool Has(std::string_view dottedKey) const;
    [[nodiscard]] std::int64_t GetInt(std::string_view dottedKey, std::int64_t defaultValue) const;
    [[nodiscard]] double GetDouble(std::string_view dottedKey, double defaultValue) const;
    [[nodiscard]] bool GetBool(std::string_view dottedKey, bool defaultValue) const;
    [[nodiscard]] std::string GetString(std::string_view dottedKey, std::string_view defaultValue) const;
    /// The value (object, array or scalar) under a key, or none.
    [[nodiscard]] std::optional<nlohmann::ordered_json> GetJson(std::string_view dottedKey) const;

    [[nodiscard]] const nlohmann::ordered_json& Root() const { return m_root; }

private:
    [[nodiscard]] const nlohmann::ordered_json* Find(std::string_view dottedKey) const;

    nlohmann::ordered_json m_root = nlohmann::ordered_json::object();
};

/// The engine's own settings, read once from the settings object.
struct PlatformSettings {
    std::string applicationId = "org.example.billiards";
    std::string applicationVersion = "1.0.0";
    std::string productName = "Billiards";
    /// Folder names for the per-user data folder when no --data-dir is given.
    std::string organization = "billiards";
    std::string dataFolderName = "billiards";

    double httpConnectTimeoutSeconds = 10.0;
    double httpTotalTimeoutSeconds = 30.0;
    /// A reply larger than this fails the request.
    std::int64_t httpMaxReplyBytes = 8 * 1024 * 1024;

    /// Reads the "app" and "http" sections; missing values keep the defaults above.
    [[nodiscard]] static PlatformSettings From(const Settings& settings);
};

} // namespace engine
