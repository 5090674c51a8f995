/*
 * Keeps uploads and used nonces in two SQLite tables behind one connection. Open builds the
 * connection and creates the tables; the public calls then take the connection's mutex and go
 * through Prepare, which compiles the SQL and binds its values. Calls that need no rows go through
 * Execute, while Load and UseNonce step the statement themselves to read its outcome. Failures
 * come back as SQLite's own message, read while the lock is still held.
 */
#include "apps/dataserver/SaveStorage.h"

#include <sqlite3.h>

#include <initializer_list>
#include <variant>
#include <vector>

namespace dataserver {
namespace {

using Value = std::variant<std::string, std::int64_t>;

// Owns one compiled statement, so early error returns still finalize it; finalizing a null stmt
// does nothing.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

} // namespace

// The connection and the mutex that guards it. The helpers below do not lock, so callers hold the
// mutex first; Open needs no lock because its storage is not shared yet.
struct SaveStorage::Db {
    sqlite3* handle = nullptr;
    std::mutex mutex;
    // Statements must be finalized before this runs: sqlite3_close refuses to close a connection
    // that still has one.
    ~Db() { sqlite3_close(handle); }

    // The message belongs to the connection's latest call, so read it before another call on the
    // handle can replace it.
    [[nodiscard]] std::string Message() const { return sqlite3_errmsg(handle); }

    /// Prepares and binds one statement.
    engine::Result<std::unique_ptr<Statement>> Prepare(const char* sql, std::initializer_list<Value> values) {
        auto statement = std::make_unique<Statement>();
        if (sqlite3_prepare_v2(handle, sql, -1, &statement->stmt, nullptr) != SQLITE_OK)
            return engine::Error{Message()};
        // SQLite numbers its placeholders from 1, so the values must be listed in the order of the
        // question marks.
        int index = 1;
        for (const Value& v : values) {
            // SQLITE_TRANSIENT makes SQLite copy the text. In Load the bound values are
            // temporaries that are gone before the statement is stepped, so a borrowed pointer
            // would dangle.
            const int rc =
                std::holds_alternative<std::string>(v)
                    ? sqlite3_bind_text(statement->stmt, index, std::get<std::string>(v).c_str(),
                                        static_cast<int>(std::get<std::string>(v).size()), SQLITE_TRANSIENT)
                    : sqlite3_bind_int64(statement->stmt, index, std::get<std::int64_t>(v));
            if (rc != SQLITE_OK)
                return engine::Error{Message()};
            ++index;
        }
        return statement;
    }

    /// Runs a statement that answers no rows.
    engine::Status Execute(const char* sql, std::initializer_list<Value> values) {
        auto statement = Prepare(sql, values);
        if (!statement.Ok())
            return engine::Error{statement.ErrorMessage()};
        // A row counts as a failure here, so a statement that returns one must not go through
        // Execute.
        if (sqlite3_step(statement.Value()->stmt) != SQLITE_DONE)
            return engine::Error{Message()};
        return {};
    }
};

// These are defaulted here because destroying the unique_ptr needs the complete Db. A moved-from
// storage has no Db and may only be assigned to or destroyed.
SaveStorage::SaveStorage(SaveStorage&&) noexcept = default;
SaveStorage& SaveStorage::operator=(SaveStorage&&) noexcept = default;
SaveStorage::~SaveStorage() = default;

engine::Result<SaveStorage> SaveStorage::Open(const std::string& path) {
    SaveStorage storage;
    storage.m_db = std::make_unique<Db>();
    // A failed open usually still yields a handle that carries the message and must be closed,
    // which Db's destructor does on return. The handle is null only when SQLite could not allocate
    // it.
    if (sqlite3_open_v2(path.c_str(), &storage.m_db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return engine::Error{storage.m_db->handle ? storage.m_db->Message() : "out of memory"};
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(storage.m_db->handle, 2000);
    for (const char* sql : {
             "PRAGMA journal_mode=WAL",
             "CREATE TABLE IF NOT EXISTS saves (id_platform TEXT NOT NULL, id_str TEXT NOT NULL, "
             "device_uuid TEXT NOT NULL, data TEXT NOT NULL, updated_at INTEGER NOT NULL, "
             "PRIMARY KEY (id_platform, id_str))",
             "CREATE TABLE IF NOT EXISTS nonces (rand TEXT PRIMARY KEY, seen_at INTEGER NOT NULL)",
         }) {
        auto statement = storage.m_db->Prepare(sql, {});
        if (!statement.Ok())
            return engine::Error{statement.ErrorMessage()};
        const int rc = sqlite3_step(statement.Value()->stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            return engine::Error{storage.m_db->Message()};
    }
    return storage;
}

engine::Status SaveStorage::Save(const StoredSave& save, std::int64_t now) {
    std::lock_guard lock(m_db->mutex);
    // The primary key (id_platform, id_str) triggers the conflict branch, so a second upload
    // overwrites the account's row instead of adding one.
    return m_db->Execute(
        "INSERT INTO saves (id_platform, id_str, device_uuid, data, updated_at) "
        "VALUES (?, ?, ?, ?, ?) ON CONFLICT (id_platform, id_str) DO UPDATE SET "
        "device_uuid = excluded.device_uuid, data = excluded.data, updated_at = excluded.updated_at",
        {save.idPlatform, save.idStr, save.deviceUuid, save.data, now});
}

engine::Result<std::optional<StoredSave>> SaveStorage::Load(const std::string& idPlatform,
                                                            const std::string& idStr) {
    std::lock_guard lock(m_db->mutex);
    auto statement = m_db->Prepare("SELECT device_uuid, data FROM saves WHERE id_platform = ? AND id_str = ?",
                                   {idPlatform, idStr});
    if (!statement.Ok())
        return engine::Error{statement.ErrorMessage()};
    sqlite3_stmt* stmt = statement.Value()->stmt;
    // The primary key allows at most one matching row, so a single step settles it: done means no
    // save, a row means found.
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE)
        return std::optional<StoredSave>();
    if (rc != SQLITE_ROW)
        return engine::Error{m_db->Message()};
    // The text is copied because SQLite's pointer dies with the statement. The byte count is asked
    // for after the text, so it measures the UTF-8 form just fetched.
    auto column = [stmt](int i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)))
                    : std::string();
    };
    return std::optional<StoredSave>(StoredSave{idPlatform, idStr, column(0), column(1)});
}

engine::Status SaveStorage::Remove(const std::string& idPlatform, const std::string& idStr) {
    std::lock_guard lock(m_db->mutex);
    return m_db->Execute("DELETE FROM saves WHERE id_platform = ? AND id_str = ?", {idPlatform, idStr});
}

// Purging reaches back two windows, since a timestamp may run one window ahead of the clock and
// stay acceptable for one window after it. With now 1000 and a window of 300, rows seen before 400
// go and one seen at 400 stays.
engine::Result<bool> SaveStorage::UseNonce(const std::string& rand, std::int64_t now,
                                           std::int64_t windowSeconds) {
    std::lock_guard lock(m_db->mutex);
    // A nonce older than the window cannot be replayed anyway: its timestamp is refused first.
    if (auto purge = m_db->Execute("DELETE FROM nonces WHERE seen_at < ?", {now - 2 * windowSeconds});
        !purge.Ok())
        return engine::Error{purge.ErrorMessage()};
    auto statement = m_db->Prepare("INSERT OR IGNORE INTO nonces (rand, seen_at) VALUES (?, ?)", {rand, now});
    if (!statement.Ok())
        return engine::Error{statement.ErrorMessage()};
    if (sqlite3_step(statement.Value()->stmt) != SQLITE_DONE)
        return engine::Error{m_db->Message()};
    // A known nonce is ignored without an error and changes 0 rows, a new one changes 1. The lock
    // keeps another call from altering this count first, and a repeat leaves the original seen_at
    // in place.
    return sqlite3_changes(m_db->handle) == 1;
}

} // namespace dataserver
