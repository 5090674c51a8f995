#pragma once

#include "game/foundation/LocalSaveCodec.h"

#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class DataFolder;
class Preferences;
} // namespace engine

namespace game {

class IAnalyticsEvents;

/// The save store's local file "user_data.bytes": the read at the start (falling back to the backup kept of
/// the last save that read well, and keeping an unreadable file aside), the dirty mark, the forced and timed
/// saves, and one write in flight at a time. Main thread only.
class LocalSaveFile {
public:
    static constexpr const char* kFileName = "user_data.bytes";
    static constexpr const char* kBackupFileName = "user_data.bytes.bak";
    static constexpr const char* kTimestampKey = "LAST_SYNC_TIMESTAMP";
    static constexpr float kSaveInterval = 10.0f;

    /// Reports a finished write: its status and the change serial it holds.
    using WriteDone = std::function<void(const engine::Status&, std::uint64_t serial)>;

    /// The folder is required; the preferences and the analytics may be null.
    LocalSaveFile(engine::DataFolder* folder, engine::Preferences* prefs, IAnalyticsEvents* analytics,
                  std::string key);

    /// Checks the key once, logging when it cannot mask (then nothing will be saved); answers whether it can.
    bool CheckKey();
    [[nodiscard]] bool KeyUsable() const { return m_keyUsable; }
    /// Path of the save file; empty when the folder cannot name it.
    [[nodiscard]] std::string Path() const;

    /// Reads the file, or the backup when the file is unreadable (kept aside, named after `unixNow`); an
    /// empty dictionary when neither reads. Reads the sync stamp and starts the timed save.
    [[nodiscard]] SaveDictionary Load(std::int64_t unixNow);

    /// The dictionary changed without needing a save (a write in flight then goes again).
    void NoteChange() { ++m_changeSerial; }
    /// The dictionary changed by a write: dirty, and saved at the end of the frame when forced or once the
    /// interval has passed since the last save request.
    void NoteWrite(bool forced, float now);
    /// The dictionary changed and is saved at the end of this frame.
    void NoteChangeToSaveNow();
    /// The timed save, once per frame once started: asks for a save when dirty and the interval has passed.
    void Tick(float now);
    /// Writes the dictionary when a save is asked and it is dirty and no write is in flight; `done` gets
    /// the result on the main thread (it must check that its owner still lives).
    void EndOfFrame(const SaveDictionary& dictionary, WriteDone done);
    /// Ends the write in flight that held `serial`.
    void OnWriteDone(const engine::Status& status, std::uint64_t serial);
    /// At the store's end: writes a dictionary the file does not hold yet at once, after the write in flight
    /// (whose report would never come), so no change of the last frames is lost.
    void WriteBeforeEnd(const SaveDictionary& dictionary);
    /// Deletes the file and its backup; clean afterwards, the sync stamp back to 0.
    void Clear();

    [[nodiscard]] bool IsDirty() const { return m_isDirty; }
    [[nodiscard]] bool WriteInFlight() const { return m_writeInFlight; }
    [[nodiscard]] std::int64_t LastSyncTimestamp() const { return m_lastSyncTimestamp; }

private:
    [[nodiscard]] engine::Result<SaveDictionary> Read(const char* name);
    void SetAsideUnreadable(const std::string& reason, std::int64_t unixNow);
    void ReadSyncStamp();
    void ReportFailure(const std::string& message);

    engine::DataFolder* m_folder;
    engine::Preferences* m_prefs;
    IAnalyticsEvents* m_analytics;
    std::string m_key;
    bool m_keyUsable = false;

    bool m_isDirty = false;
    bool m_saveThisFrame = false;
    float m_lastSaveRequest = 0.0f;
    bool m_timedSaveRunning = false;
    std::int64_t m_lastSyncTimestamp = 0;
    // The serial tells whether the dictionary changed while a write was on the disk.
    std::uint64_t m_changeSerial = 0;
    bool m_writeInFlight = false;
};

} // namespace game
