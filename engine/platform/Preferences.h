#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

/// The preference store: integer, float and text values by key in one SQLite file. Reads come from
/// memory; writes are held until Flush (or closing), which makes them durable in one transaction.
/// Main thread only.
class Preferences {
public:
    /// Opens or creates the store; a file that is not a sound database is renamed aside (logged) and
    /// a fresh store starts. Fails only when no store can be opened at all.
    [[nodiscard]] static Result<std::unique_ptr<Preferences>> Open(const std::filesystem::path& file);
    /// Flushes what is pending.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// The value, or the default when the key is missing or holds another type.
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// Whether the key holds a value of any type.
    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    /// Writes every pending change to disk; the error is logged by the caller.
    [[nodiscard]] Status Flush();

    [[nodiscard]] const std::filesystem::path& File() const { return m_file; }

private:
    using Value = std::variant<int, float, std::string>;

    Preferences(std::filesystem::path file, sqlite3* db);
    [[nodiscard]] Status LoadAll();
    void MarkDirty(std::string_view key);

    std::filesystem::path m_file;
    sqlite3* m_db;
    std::map<std::string, Value, std::less<>> m_values;
    std::set<std::string, std::less<>> m_dirty;
};

} // namespace engine
