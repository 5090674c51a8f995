/*
 * Tracks unsaved changes to a dictionary owned by the caller and moves it to and from disk. The
 * Note methods and Tick raise the dirty mark and the request flag, EndOfFrame turns a request into
 * one asynchronous write, and the caller's callback must pass the result to OnWriteDone, or the
 * in-flight flag stays up and EndOfFrame writes nothing more. CheckKey has to run before Load and
 * the first save, because the key counts as unusable until then.
 */
#include "game/foundation/LocalSaveFile.h"

#include "game/foundation/SaveStoreHooks.h"

#include "engine/platform/Utf8.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"

#include <charconv>
#include <filesystem>

namespace game {
namespace {

// Limit in bytes for the error text sent with the analytics event; the log line keeps the full
// message.
constexpr std::size_t kEventTextLimit = 100;

} // namespace

LocalSaveFile::LocalSaveFile(engine::DataFolder* folder, engine::Preferences* prefs,
                             IAnalyticsEvents* analytics, std::string key)
    : m_folder(folder), m_prefs(prefs), m_analytics(analytics), m_key(std::move(key)) {}

bool LocalSaveFile::CheckKey() {
    auto usable = LocalSaveCodec::CheckKey(m_key);
    if (!usable.Ok())
        engine::Log::Error("Failed to configure the save store: {}; nothing will be saved",
                           usable.ErrorMessage());
    m_keyUsable = usable.Ok();
    return m_keyUsable;
}

std::string LocalSaveFile::Path() const {
    auto path = m_folder->PathOf(kFileName);
    return path.Ok() ? path.Value().string() : std::string();
}

// A missing file is a normal first start: the result is an empty dictionary and the backup is not
// tried.
SaveDictionary LocalSaveFile::Load(std::int64_t unixNow) {
    SaveDictionary dictionary = SaveDictionary::object();
    if (m_folder->Exists(kFileName)) {
        auto loaded = Read(kFileName);
        if (loaded.Ok()) {
            dictionary = std::move(loaded).Value();
        } else if (m_keyUsable) {
            // Reached only with a usable key. When the key is at fault the file itself may be
            // fine, so it stays where it is under its own name.
            engine::Log::Error("Failed to load save '{}': {}", Path(), loaded.ErrorMessage());
            // Moving the file away comes before any later save, which writes to the same name.
            SetAsideUnreadable(loaded.ErrorMessage(), unixNow);
            auto backup = m_folder->Exists(kBackupFileName)
                              ? Read(kBackupFileName)
                              : engine::Result<SaveDictionary>(engine::Error{"none"});
            if (backup.Ok()) {
                engine::Log::Warning("Loaded the backup save '{}'", kBackupFileName);
                dictionary = std::move(backup).Value();
                // The backup becomes the save file again at the end of this frame.
                m_isDirty = true;
                m_saveThisFrame = true;
            }
        }
    }
    ReadSyncStamp();
    // Tick does nothing until this is set, so no timed save can run before the file has been read.
    m_timedSaveRunning = true;
    return dictionary;
}

void LocalSaveFile::ReadSyncStamp() {
    if (!m_prefs)
        return;
    const std::string stamp = m_prefs->GetString(kTimestampKey, "0");
    auto [end, ec] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), m_lastSyncTimestamp);
    // Both tests are needed: for "12x" the parse succeeds with 12 but stops before the end. The
    // member may already hold that 12, hence the reset to 0.
    if (ec != std::errc() || end != stamp.data() + stamp.size()) {
        engine::Log::Warning("Failed to read preference '{}': not an integer; using 0", kTimestampKey);
        m_lastSyncTimestamp = 0;
    }
}

engine::Result<SaveDictionary> LocalSaveFile::Read(const char* name) {
    auto text = m_folder->ReadText(name);
    if (!text.Ok())
        return engine::Error{text.ErrorMessage()};
    // Decode works on the text before the move below hands it to the backup write. An empty file
    // decodes to an empty dictionary without error, so the emptiness test keeps it from replacing
    // a good backup.
    auto decoded = LocalSaveCodec::Decode(text.Value(), m_key);
    // A save that reads well is kept as the backup tried when the save file is ever unreadable.
    if (decoded.Ok() && std::string_view(name) == kFileName && !text.Value().empty())
        m_folder->WriteTextAsync(kBackupFileName, std::move(text).Value());
    return decoded;
}

void LocalSaveFile::SetAsideUnreadable(const std::string& reason, std::int64_t unixNow) {
    auto path = m_folder->PathOf(kFileName);
    if (!path.Ok())
        return;
    // Never over an earlier unreadable copy: each one may be the only trace of a player's progress.
    const std::string stem = path.Value().string() + ".unreadable-" + std::to_string(unixNow);
    // With unixNow 1700 the name ends in ".unreadable-1700"; if that exists, "-1" is added, then
    // "-2", until a free name is found.
    std::filesystem::path aside = stem;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n)
        aside = stem + "-" + std::to_string(n);
    std::filesystem::rename(path.Value(), aside, ec);
    if (ec)
        engine::Log::Error("Failed to keep the unreadable save aside as '{}': {}", aside.string(),
                           ec.message());
    else
        engine::Log::Warning("Kept the unreadable save ({}) as '{}'", reason, aside.string());
}

// An unforced write soon after a request only marks the data dirty. With the last request at 12 s,
// a write at 20 s waits (8 < 10) and Tick asks for the save from 22 s on.
void LocalSaveFile::NoteWrite(bool forced, float now) {
    NoteChange();
    m_isDirty = true;
    if (forced || now - m_lastSaveRequest >= kSaveInterval) {
        m_saveThisFrame = true;
        m_lastSaveRequest = now;
    }
}

// Leaves the time of the last request alone, so the timed save keeps its own rhythm.
void LocalSaveFile::NoteChangeToSaveNow() {
    NoteChange();
    m_isDirty = true;
    m_saveThisFrame = true;
}

void LocalSaveFile::Tick(float now) {
    if (m_timedSaveRunning && m_isDirty && now - m_lastSaveRequest >= kSaveInterval) {
        m_saveThisFrame = true;
        m_lastSaveRequest = now;
    }
}

void LocalSaveFile::EndOfFrame(const SaveDictionary& dictionary, WriteDone done) {
    // A request that meets a write in flight is not cleared here; it stays up and is served at the
    // end of a frame after that write has been reported.
    if (!m_saveThisFrame || !m_isDirty || m_writeInFlight)
        return;
    m_saveThisFrame = false;
    if (!m_keyUsable)
        return ReportFailure("the local key needs at least 2 bytes");
    auto text = LocalSaveCodec::Encode(dictionary, m_key);
    if (!text.Ok())
        return ReportFailure(text.ErrorMessage());
    m_writeInFlight = true;
    // The serial is copied now, together with the encoded text, so the callback reports the state
    // that was written and not the one current when the write ends.
    const std::uint64_t serial = m_changeSerial;
    m_folder->WriteTextAsync(
        kFileName, std::move(text).Value(),
        [done = std::move(done), serial](engine::Status status) { done(status, serial); });
}

// The file is up to date only if nothing changed meanwhile. A write queued at serial 7 that ends
// at serial 8 leaves the dirty mark up and asks for another save.
void LocalSaveFile::OnWriteDone(const engine::Status& status, std::uint64_t serial) {
    m_writeInFlight = false;
    if (!status.Ok())
        return ReportFailure(status.ErrorMessage());
    if (serial == m_changeSerial)
        m_isDirty = false;
    else
        m_saveThisFrame = true; // what changed during the write goes in the next one
    // The stamp is stored only after the save has succeeded; a failed write returns above and
    // leaves the preference as it was.
    if (m_prefs) {
        m_prefs->SetString(kTimestampKey, std::to_string(m_lastSyncTimestamp));
        if (auto flushed = m_prefs->Flush(); !flushed.Ok())
            engine::Log::Warning("Failed to save preference '{}': {}", kTimestampKey, flushed.ErrorMessage());
    }
}

// Ignores the request flag and the interval. The dirty mark stays up during a write in flight, so
// that case writes here too. This write blocks and reports its status directly, with no callback.
void LocalSaveFile::WriteBeforeEnd(const SaveDictionary& dictionary) {
    if (!m_isDirty || !m_keyUsable)
        return;
    auto text = LocalSaveCodec::Encode(dictionary, m_key);
    if (!text.Ok())
        return ReportFailure(text.ErrorMessage());
    // Queued behind the write in flight, so the newer content lands last.
    if (auto written = m_folder->WriteText(kFileName, text.Value()); !written.Ok())
        return ReportFailure(written.ErrorMessage());
    m_isDirty = false;
}

// Does not raise the request flag itself, so a lasting failure is retried at the pace of Tick and
// not on each frame.
void LocalSaveFile::ReportFailure(const std::string& message) {
    // Still dirty: the timed save asks again once the interval has passed.
    m_isDirty = true;
    if (m_analytics)
        m_analytics->LogEvent(
            "save_to_local_fail",
            {{"error_msg", std::string(engine::utf8::TruncateBytes(message, kEventTextLimit))}});
    engine::Log::Error("Error saving local data: {}", message);
}

void LocalSaveFile::Clear() {
    // A failed removal is logged and the loop goes on, so the other file is still tried.
    for (const char* name : {kFileName, kBackupFileName})
        if (auto removed = m_folder->Remove(name); !removed.Ok())
            engine::Log::Error("Failed to delete '{}': {}", name, removed.ErrorMessage());
    m_lastSyncTimestamp = 0;
    m_isDirty = false;
    // Moves the serial on, so a write queued before the clear no longer counts as the current
    // content.
    NoteChange();
}

} // namespace game
