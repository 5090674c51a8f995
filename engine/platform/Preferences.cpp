/*
 * Mirrors a map of typed values to one SQLite table. Open checks the file, creates the table and
 * loads every row it understands into m_values, which then answers the getters without touching
 * the database. Setters and DeleteKey change that map and note the key in m_dirty; Flush compares
 * the two to decide which rows to write or delete. A file judged corrupt is moved aside once and
 * the opening is tried again on a fresh one.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Stored in the type column. The numbers must match the order of the alternatives in
// Preferences::Value, because Flush writes the variant's index and LoadAll reads it back as this
// enum. Renumbering would misread existing files.
enum class ValueType : int { Int = 0, Float = 1, Text = 2 };

/// An SQLite failure with its result code, so the caller can tell a corrupt file from a locked one.
struct SqlFailure {
    int code = SQLITE_OK;
    std::string message;
};

bool IsCorruption(int code) {
    // Extended result codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xFF = 11, which is SQLITE_CORRUPT. A busy or locked code matches none of these, so such a
    // file stays where it is.
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR;
}

/// Finalizes a statement when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_code = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    // After a failed prepare the pointer is null, which sqlite3_finalize accepts.
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    [[nodiscard]] bool Prepared() const { return m_code == SQLITE_OK; }
    [[nodiscard]] int Code() const { return m_code; }
    [[nodiscard]] sqlite3_stmt* Get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_code = SQLITE_OK;
};

SqlFailure Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // SQLite may leave the error text null, so the code's general text stands in. The message is
    // copied here, before the buffer is freed.
    SqlFailure failure{code, error ? error : sqlite3_errstr(code)};
    sqlite3_free(error);
    return failure;
}

/// Runs the integrity check and creates the table; code SQLITE_OK when the file is usable.
SqlFailure Prepare(sqlite3* db) {
    // Lets a statement wait up to a second for another connection's lock before it fails as busy.
    sqlite3_busy_timeout(db, 1000);
    Statement check(db, "PRAGMA quick_check");
    if (!check.Prepared())
        return {check.Code(), sqlite3_errmsg(db)};
    const int step = sqlite3_step(check.Get());
    if (step != SQLITE_ROW)
        return {step, sqlite3_errmsg(db)};
    // A sound file gives a single row "ok"; otherwise the first row describes a problem and
    // becomes the error message.
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
    if (!verdict || std::string_view(verdict) != "ok")
        return {SQLITE_CORRUPT, verdict ? verdict : "integrity check failed"};
    // Makes a commit wait until the data is synced to disk, which the durability promised by Flush
    // rests on.
    if (SqlFailure f = Exec(db, "PRAGMA synchronous=FULL"); f.code != SQLITE_OK)
        return f;
    // The value column has no declared type, so SQLite stores integers, reals and text as they are
    // bound, without converting them.
    return Exec(db, "CREATE TABLE IF NOT EXISTS prefs ("
                    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
}

std::filesystem::path AsidePath(const std::filesystem::path& file) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::filesystem::path aside = file;
    // Appends to the name and keeps the folder, so the rename stays on one file system: "prefs.db"
    // at second 1000 becomes "prefs.db.corrupt-1000".
    aside += fmt::format(".corrupt-{}", stamp);
    return aside;
}

/// Moves a corrupt file (and its journal) out of the way; answers where it went.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = AsidePath(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    // If the file cannot be renamed it is deleted, since the second attempt in Open needs the path
    // free.
    if (ec)
        std::filesystem::remove(file, ec);
    std::filesystem::path journal = file;
    journal += "-journal";
    std::filesystem::path asideJournal = aside;
    asideJournal += "-journal";
    // A journal left under the old name could be taken by SQLite for the fresh database's own and
    // rolled back into it. Often there is none, so the error is ignored.
    std::filesystem::rename(journal, asideJournal, ec);
    return aside;
}

} // namespace

Preferences::Preferences(std::filesystem::path file, sqlite3* db) : m_file(std::move(file)), m_db(db) {}

Preferences::~Preferences() {
    if (Status status = Flush(); !status)
        Log::Error("{}", status.ErrorMessage());
    // The statements of Flush are finalized by the time it returns; sqlite3_close refuses a
    // connection that still has open ones.
    sqlite3_close(m_db);
}

Result<std::unique_ptr<Preferences>> Preferences::Open(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // At most two rounds: the first may move a corrupt file aside, the second works on the new
    // file, and any failure there is final.
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        const int openCode =
            sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        SqlFailure failure{openCode, db ? sqlite3_errmsg(db) : sqlite3_errstr(openCode)};
        if (openCode == SQLITE_OK)
            failure = Prepare(db);
        std::unique_ptr<Preferences> prefs;
        if (failure.code == SQLITE_OK) {
            prefs.reset(new Preferences(file, db));
            // A failed load counts as corruption whatever its cause, so in the first round it also
            // leads to a fresh store.
            Status loaded = prefs->LoadAll();
            if (loaded)
                return prefs;
            prefs->m_db = nullptr; // closed below, not by the destructor's flush
            failure = {SQLITE_CORRUPT, loaded.ErrorMessage()};
        }
        // SQLite usually hands out a connection even when opening fails, and it must be closed all
        // the same. It also has to be closed before the file is renamed.
        sqlite3_close(db);
        if (!IsCorruption(failure.code) || attempt > 0)
            return Error{
                fmt::format("Failed to open preference store '{}': {}", file.string(), failure.message)};
        const std::filesystem::path aside = MoveAside(file);
        Log::Error("Failed to open preference store '{}': {}; moved it to '{}' and started a fresh store",
                   file.string(), failure.message, aside.string());
    }
    return Error{fmt::format("Failed to open preference store '{}'", file.string())};
}

Status Preferences::LoadAll() {
    Statement select(m_db, "SELECT key, type, value FROM prefs");
    if (!select.Prepared())
        return Error{sqlite3_errmsg(m_db)};
    int step = SQLITE_OK;
    while ((step = sqlite3_step(select.Get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.Get();
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const auto type = static_cast<ValueType>(sqlite3_column_int(row, 1));
        if (!key)
            continue;
        // A row with an unknown type number is left out of memory but stays in the file, as only
        // dirty keys are written.
        if (type == ValueType::Int)
            m_values[key] = static_cast<int>(sqlite3_column_int64(row, 2));
        else if (type == ValueType::Float)
            m_values[key] = static_cast<float>(sqlite3_column_double(row, 2));
        else if (type == ValueType::Text) {
            // The text is fetched before its byte count, because fetching may convert the value
            // and change its length. Using the count keeps text with embedded zero bytes whole.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            m_values[key] =
                std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
        }
    }
    // The loop ends on both the last row and an error; only SQLITE_DONE means that everything was
    // read.
    if (step != SQLITE_DONE)
        return Error{sqlite3_errmsg(m_db)};
    return Status::Success();
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = m_values.find(key);
    // get_if gives null for another type, so a key last written by SetFloat yields the default
    // here; nothing is converted.
    const int* value = it == m_values.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = m_values.find(key);
    const float* value = it == m_values.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = m_values.find(key);
    const std::string* value = it == m_values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    // Replaces a value of any type, so the key takes on the new type. The key is marked even when
    // the value is unchanged.
    m_values.insert_or_assign(std::string(key), Value(value));
    MarkDirty(key);
}

void Preferences::SetFloat(std::string_view key, float value) {
    m_values.insert_or_assign(std::string(key), Value(value));
    MarkDirty(key);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), Value(std::string(value)));
    MarkDirty(key);
}

bool Preferences::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return;
    m_values.erase(it);
    // The key is now dirty but absent from m_values, which is how Flush recognises a row to
    // delete.
    MarkDirty(key);
}

void Preferences::MarkDirty(std::string_view key) {
    m_dirty.emplace(key);
}

Status Preferences::Flush() {
    // m_db is null only for an object that Open discards after a failed load; Open closes that
    // connection itself.
    if (m_dirty.empty() || !m_db)
        return Status::Success();
    const auto fail = [&](std::string_view reason) {
        Exec(m_db, "ROLLBACK");
        return Status(Error{fmt::format("Failed to save preferences '{}': {}", m_file.string(), reason)});
    };
    // Takes the write lock at the start, so a database locked by others fails here, before any row
    // is changed.
    if (SqlFailure begin = Exec(m_db, "BEGIN IMMEDIATE"); begin.code != SQLITE_OK)
        return fail(begin.message);
    Statement upsert(m_db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    Statement erase(m_db, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert.Prepared() || !erase.Prepared())
        return fail(sqlite3_errmsg(m_db));
    // Each key is written once, in its latest state: set to 1, then to 2, it stores 2; set and
    // then deleted, it runs only the DELETE.
    for (const std::string& key : m_dirty) {
        const auto it = m_values.find(key);
        sqlite3_stmt* stmt = it == m_values.end() ? erase.Get() : upsert.Get();
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (it != m_values.end()) {
            const Value& value = it->second;
            sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
            if (const int* i = std::get_if<int>(&value))
                sqlite3_bind_int64(stmt, 3, *i);
            else if (const float* f = std::get_if<float>(&value))
                sqlite3_bind_double(stmt, 3, *f);
            else {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(stmt) != SQLITE_DONE)
            return fail(sqlite3_errmsg(m_db));
    }
    if (SqlFailure commit = Exec(m_db, "COMMIT"); commit.code != SQLITE_OK)
        return fail(commit.message);
    // Reached only after a successful commit. On a failure the keys stay dirty, so the next Flush
    // tries them all again.
    m_dirty.clear();
    return Status::Success();
}

} // namespace engine
