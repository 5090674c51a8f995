#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dataserver {

/// What the data server takes from the game's settings to serve that game.
struct GameCloudSettings {
    /// "cloud.serverKey"; never logged.
    std::string serverKey;
    /// The port of "cloud.baseUrl".
    int port = 0;
};

/// The port a base URL names ("http://127.0.0.1:8090" gives 8090), else its scheme's (80 or 443).
[[nodiscard]] engine::Result<int> PortOfUrl(std::string_view url);

/// Reads the game's settings as the game merges them: the packaged settings file overridden by
/// "settings.json" in the folder, by default the game's own data folder. Errors never quote the key.
[[nodiscard]] engine::Result<GameCloudSettings>
ReadGameCloudSettings(const std::optional<std::filesystem::path>& folder);

/// The server's own folder under the user's data folder, created and kept private to the user.
[[nodiscard]] engine::Result<std::filesystem::path> DefaultServerFolder();

/// Replaces a file atomically with one only its owner may read or write (mode 0600) at every moment.
[[nodiscard]] engine::Status WritePrivateFile(const std::filesystem::path& path, std::string_view text);

} // namespace dataserver
