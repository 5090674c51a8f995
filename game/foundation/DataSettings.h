#pragma once

#include <string>

namespace engine {
class Settings;
}

namespace game {

/// The data settings: the key of the packaged data files, the content server and the support address.
struct DataSettings {
    /// Settings keys ("data.encryptionKey", ...).
    static constexpr const char* kEncryptionKey = "data.encryptionKey";
    static constexpr const char* kContentServerUrl = "data.contentServerUrl";
    static constexpr const char* kSupportEmail = "support.email";

    std::string encryptionKey;
    std::string contentServerUrl;
    std::string supportEmail;

    /// Reads the values; a missing one keeps the built-in default.
    [[nodiscard]] static DataSettings From(const engine::Settings& settings);
    /// Hands the values to the data cipher, the content loader and the support helpers. An empty key is
    /// refused with a logged error and the previous key kept.
    void Apply() const;
};

} // namespace game
