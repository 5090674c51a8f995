#pragma once

#include "game/foundation/LocalSaveCodec.h"
#include "game/foundation/SaveStoreHooks.h"
#include "game/foundation/SaveValueRead.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class DataFolder;
class Preferences;
class Settings;
} // namespace engine

namespace game {

/// Values the save store is built with; the keys come from the settings and are never logged.
struct SaveStoreSettings {
    std::string localXorKey;
    std::string serverXorKey;
    /// The data server's base address ("http://127.0.0.1:8090" for local play).
    std::string serverUrl;
    std::string deviceUuid;
    std::string packageName;
    std::string version;
    std::string platform = "android";

    /// Reads the "cloud" section and the application id and version; the device id is the caller's.
    [[nodiscard]] static SaveStoreSettings From(const engine::Settings& settings);
    /// Refuses keys the store cannot work with: a local key under 2 bytes, a server key under 2 characters
    /// or of odd length.
    [[nodiscard]] engine::Status Validate() const;
};

/// What the save store works through; the folder is required, the rest may be null (no preference stamp,
/// no cloud copy, no analytics).
struct SaveStoreServices {
    engine::DataFolder* folder = nullptr;
    engine::Preferences* prefs = nullptr;
    engine::HttpClient* http = nullptr;
    IAnalyticsEvents* analytics = nullptr;
    /// Unix seconds for request timestamps; the system's wall clock when empty.
    std::function<std::int64_t()> unixNow;
    /// Checks a fetched cloud copy beyond its version and device (the value types the model reads).
    std::function<engine::Status(const SaveDictionary&)> checkCloudCopy;
};

/// The save store: one dictionary of the player's remote state, kept in the masked local file
/// "user_data.bytes" (written at the end of the frame of a forced save, otherwise after 10 s) and in a
/// signed cloud copy merged by "data_version". Main thread only; one per run.
class KLOVDataManager : public engine::Component {
public:
    /// The account kinds; stored under "id_platform" by name.
    enum class IDPlatform { NOT_SET = 0, Facebook = 1, GooglePlay = 2, DeviceUUID = 3 };
    using MergeCallback = std::function<void(const SaveDictionary& local, const SaveDictionary& cloud)>;

    static constexpr const char* LOCAL_DATA_FILENAME = "user_data.bytes";
    static constexpr const char* LOCAL_TIMESTAMP_KEY = "LAST_SYNC_TIMESTAMP";
    static constexpr const char* DATA_VERSION_KEY = "data_version";
    static constexpr const char* kBackupFileName = "user_data.bytes.bak";
    static constexpr float localSaveInterval = 10.0f;
    static constexpr float serverSaveInterval = 30.0f;

    KLOVDataManager(SaveStoreSettings settings, SaveStoreServices services);
    ~KLOVDataManager() override;

    /// The first store created; null when none lives.
    [[nodiscard]] static KLOVDataManager* Instance() { return s_instance; }

    [[nodiscard]] static std::string_view PlatformName(IDPlatform kind);
    [[nodiscard]] static std::optional<IDPlatform> ParsePlatform(std::string_view name);

    /// Path of the local save file.
    [[nodiscard]] std::string LocalDataPath() const;

    /// Writes one value: raises "data_version", marks the store dirty, saves locally now (end of frame) when
    /// forced or after the interval, and may start an upload. "id_platform" and "id_str" are refused.
    void SetJson(const std::string& key, SaveDictionary value, bool localSave, bool serverSave);
    template <typename T>
    void SetData(const std::string& key, const T& value, bool localSave, bool serverSave) {
        SetJson(key, SaveDictionary(value), localSave, serverSave);
    }
    /// The stored value as T; an error for an absent key or a value that T cannot hold unchanged.
    template <typename T> [[nodiscard]] engine::Result<T> GetData(const std::string& key) const {
        auto it = m_userData.find(key);
        if (it == m_userData.end())
            return engine::Error{"Data with key " + key + " does not exist"};
        return ReadSaveValue<T>(key, *it);
    }
    /// The stored value as T, or the default when the key is absent; an error for a value that T cannot
    /// hold unchanged (never a wrapped or cut value).
    template <typename T>
    [[nodiscard]] engine::Result<T> GetDataSafe(const std::string& key, T defaultValue) const {
        auto it = m_userData.find(key);
        if (it == m_userData.end())
            return defaultValue;
        return ReadSaveValue<T>(key, *it);
    }
    [[nodiscard]] bool IsDataExists(const std::string& key) const { return m_userData.contains(key); }
    [[nodiscard]] const SaveDictionary& UserData() const { return m_userData; }

    /// Records the account binding, saves locally and fetches the cloud copy.
    void SetPlatformId(IDPlatform kind, const std::string& id, MergeCallback callback = {});
    /// The binding, or (NOT_SET, "") when either key is missing.
    [[nodiscard]] std::pair<IDPlatform, std::string> GetPlatformId() const;
    /// Adopts a chosen copy as the dictionary, stamps this device into it and ends the wait for the merge.
    void MergeAndKeepThisData(SaveDictionary dictionary);
    /// Deletes the file, empties the dictionary and asks the server to delete its copy.
    void ClearData();
    /// ClearData without the server request.
    void _ClearLocalData();

    /// (success, message) at the ends of the cloud exchanges.
    SaveEvent<bool, const std::string&> OnDataSaved;
    /// (local, cloud) when a fetched copy conflicts with the local one.
    SaveEvent<const SaveDictionary&, const SaveDictionary&> OnMergeNeeded;
    /// Raised when the store adopts the cloud copy without asking (the local copy held nothing to keep).
    SaveEvent<> OnCloudCopyAdopted;

    // State, read by tests and the bridge.
    [[nodiscard]] bool IsLocalDirty() const { return m_isLocalDirty; }
    [[nodiscard]] bool IsServerDirty() const { return m_isServerDirty; }
    [[nodiscard]] bool WaitingForMerge() const { return m_waitForMerge; }
    [[nodiscard]] bool SaveToServerInProgress() const { return m_saveToServerInProgress; }
    [[nodiscard]] bool CloudRequestRunning() const { return m_request.value != 0; }
    /// No cloud request running, scheduled or queued.
    [[nodiscard]] bool CloudIdle() const {
        return !m_request && m_pending == Pending::None && !m_fetchQueued;
    }
    [[nodiscard]] bool LocalWriteInFlight() const { return m_writeInFlight; }
    [[nodiscard]] std::int64_t LastSyncTimestamp() const { return m_lastSyncTimestamp; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Pending { None, Fetch, Upload };

    // Local file.
    void LoadLocalData();
    [[nodiscard]] engine::Result<SaveDictionary> ReadSaveFile(const char* name);
    void SetAsideUnreadableFile(const std::string& reason);
    void EndOfFrameSave();
    void OnLocalWriteDone(const engine::Status& status, std::uint64_t writtenSerial);
    void ReportLocalFailure(const std::string& message);
    void MarkChanged();

    // Cloud.
    [[nodiscard]] bool IsBound() const;
    [[nodiscard]] engine::HttpParams CommonParams();
    [[nodiscard]] engine::HttpParams FetchParams();
    [[nodiscard]] std::int64_t UnixNow() const;
    void GetServerData(MergeCallback callback);
    void StartFetch();
    /// Starts the fetch asked for while another request ran, unless a choice is already open.
    void RunQueuedFetch();
    void OnFetchReply(const engine::HttpResponse& response);
    void FailFetch(const std::string& message);
    void tryUpdataLocalData(SaveDictionary cloud, const MergeCallback& callback);
    [[nodiscard]] engine::Status CheckCloudCopy(const SaveDictionary& cloud) const;
    void AdoptCloudSilently(SaveDictionary cloud, bool markForUpload);
    void tryAddSaveToServer();
    void SaveDataToServer();
    void StartUpload();
    void OnUploadReply(const engine::HttpResponse& response);
    void FailUpload(const std::string& message, std::optional<std::int64_t> statusCode);
    void DelServerData();
    void RunPendingCloudWork();
    [[nodiscard]] std::string Url(std::string_view path) const;

    static KLOVDataManager* s_instance;

    SaveStoreSettings m_settings;
    SaveStoreServices m_services;
    bool m_localKeyUsable = false;
    bool m_serverKeyUsable = false;

    SaveDictionary m_userData = SaveDictionary::object();
    std::int64_t m_lastSyncTimestamp = 0;

    bool m_isLocalDirty = false;
    bool m_isServerDirty = false;
    bool m_localSaveThisFrame = false;
    float m_lastLocalSaveTime = 0.0f;
    float m_lastServerSaveTime = -1000.0f;
    bool m_localAutoSaveRunning = false;
    bool m_serverAutoSaveRunning = false;

    // One local write at a time; the serial tells whether the dictionary changed while it was written.
    std::uint64_t m_changeSerial = 0;
    bool m_writeInFlight = false;

    // Uploads are held back from the start of every run until that run's fetch has been judged, so a bound
    // save from an earlier run never overwrites a newer cloud copy before it was compared with it.
    bool m_waitForMerge = true;
    bool m_saveToServerInProgress = false;
    bool m_awaitingChoice = false;
    engine::HttpRequestId m_request;
    Pending m_pending = Pending::None;
    std::int64_t m_pendingFrame = 0;
    bool m_fetchQueued = false;
    MergeCallback m_fetchCallback;

    engine::HookId m_endOfFrameHook = 0;
    engine::HookId m_inputHook = 0;
    std::shared_ptr<KLOVDataManager*> m_alive;
};

} // namespace game
