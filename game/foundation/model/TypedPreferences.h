#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Preferences;
}

namespace game {

/// The player model's typed view of the preference store. The store keeps one value a key, an integer, a
/// float or a text; a read of another kind answers the default with a logged error, and every write is made
/// durable at once. Without a store reads answer the default and writes are logged and dropped.
class TypedPreferences {
public:
    /// Over this store (not owned; may be null).
    explicit TypedPreferences(engine::Preferences* prefs) : m_prefs(prefs) {}

    [[nodiscard]] std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const;
    [[nodiscard]] float GetFloat(const std::string& key, float defaultValue) const;
    [[nodiscard]] std::string GetText(const std::string& key, const std::string& defaultValue) const;
    /// A unix time to the second: an integer, a decimal text, or (older installations) a 32-bit float of
    /// seconds truncated toward zero; the default for anything else, logged.
    [[nodiscard]] std::int64_t GetTime(const std::string& key, std::int64_t defaultValue) const;

    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetText(const std::string& key, const std::string& value);
    /// Kept as a decimal text, so every second of a 64-bit time survives.
    void SetTime(const std::string& key, std::int64_t unixSeconds);

private:
    /// Whether there is a store to write to; logs the refused write when there is none.
    [[nodiscard]] bool CanWrite(const std::string& key) const;
    void Flush(const std::string& key);

    engine::Preferences* m_prefs;
};

} // namespace game
