#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace dataserver {

/// The last upload of one account.
struct StoredSave {
    std::string idPlatform;
    std::string idStr;
    std::string deviceUuid;
    /// The save dictionary as compact JSON.
    std::string data;
};

/// SQLite storage of the saves and the recently seen nonces; every statement is prepared and bound, and
/// every call is safe from several threads.
class SaveStorage {
public:
    /// Opens (creating when needed) the database file.
    static engine::Result<SaveStorage> Open(const std::string& path);
    SaveStorage(SaveStorage&&) noexcept;
    SaveStorage& operator=(SaveStorage&&) noexcept;
    ~SaveStorage();

    /// Replaces the account's save.
    engine::Status Save(const StoredSave& save, std::int64_t now);
    /// The account's save, or none when it has none.
    engine::Result<std::optional<StoredSave>> Load(const std::string& idPlatform, const std::string& idStr);
    /// Deletes the account's save (nothing to delete is no error).
    engine::Status Remove(const std::string& idPlatform, const std::string& idStr);
    /// Records a nonce; false when it was already seen within the window. Older nonces are forgotten.
    engine::Result<bool> UseNonce(const std::string& rand, std::int64_t now, std::int64_t windowSeconds);

private:
    SaveStorage() = default;
    struct Db;
    std::unique_ptr<Db> m_db;
};

} // namespace dataserver
