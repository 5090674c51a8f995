#pragma once

#include "game/foundation/CloudExchange.h"
#include "game/foundation/CloudCopyJudgement.h"
#include "game/foundation/KeptInstance.h"
#include "game/foundation/LocalSaveCodec.h"
#include "game/foundation/LocalSaveFile.h"
#include "game/foundation/SaveStoreHooks.h"
#include "game/foundation/SaveStoreSettings.h"
#include "game/foundation/SaveValueRead.h"

#include "engine/core/Engine.h"
#include "engine/platform/HttpClient.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The save store (KLOV: the game's own services): one dictionary of the player's remote state, kept in the
/// masked local file "user_data.bytes" (written at the end of the frame of a forced save, otherwise after
/// 10 s) and in a signed cloud copy merged by "data_version". The first store created is the instance; a
/// later one removes its own object. Main thread only. The facade over the local file, the cloud exchange
/// and the judgement of a fetched copy.
class KLOVDataManager : public KeptInstance<KLOVDataManager> {
public:
    /// The account kinds; stored under "id_platform" by name (NOT_SET: no binding).
    enum class IDPlatform { NOT_SET = 0, Facebook = 1, GooglePlay = 2, DeviceUUID = 3 };
    using MergeCallback = CloudExchange::MergeCallback;

    /// The local save file's name in the data folder (the design's upper-case constant names).
    static constexpr const char* LOCAL_DATA_FILENAME = LocalSaveFile::kFileName;
    /// The preference holding the last sync stamp.
    static constexpr const char* LOCAL_TIMESTAMP_KEY = LocalSaveFile::kTimestampKey;
    /// The change counter's key: +1 for every write.
    static constexpr const char* DATA_VERSION_KEY = "data_version";
    /// The copy of the last save that read well, tried when the save file is unreadable.
    static constexpr const char* kBackupFileName = LocalSaveFile::kBackupFileName;
    /// Seconds of game clock after which an unforced write is saved locally.
    static constexpr float localSaveInterval = LocalSaveFile::kSaveInterval;
    /// Seconds of game clock between timed uploads.
    static constexpr float serverSaveInterval = CloudExchange::kUploadInterval;

    KLOVDataManager(SaveStoreSettings settings, SaveStoreServices services);

    /// The name an account kind is stored under ("GooglePlay").
    [[nodiscard]] static std::string_view PlatformName(IDPlatform kind);
    /// The account kind of a stored name; none for an unknown name.
    [[nodiscard]] static std::optional<IDPlatform> ParsePlatform(std::string_view name);

    /// Path of the local save file.
    [[nodiscard]] std::string LocalDataPath() const;

    /// Writes one value: raises "data_version", marks the store dirty, saves locally now (end of frame) when
    /// forced or after the interval, and may start an upload. "id_platform" and "id_str" are refused.
    void SetJson(const std::string& key, SaveDictionary value, bool localSave, bool serverSave);
    /// SetJson of any value the JSON writer can write.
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
    /// Whether the dictionary holds the key.
    [[nodiscard]] bool IsDataExists(const std::string& key) const { return m_userData.contains(key); }
    /// The whole dictionary, as it is now.
    [[nodiscard]] const SaveDictionary& UserData() const { return m_userData; }

    /// Records the account binding, saves locally and fetches the cloud copy; the callback is called once,
    /// by that fetch's reply, when it finds a conflict (after OnMergeNeeded).
    void SetPlatformId(IDPlatform kind, const std::string& id, MergeCallback callback = {});
    /// The binding, or (NOT_SET, "") when either key is missing.
    [[nodiscard]] std::pair<IDPlatform, std::string> GetPlatformId() const;
    /// Adopts a chosen copy as the dictionary, stamps this device into it and ends the wait for the merge.
    void MergeAndKeepThisData(SaveDictionary dictionary);
    /// Deletes the file, empties the dictionary and asks the server to delete its copy.
    void ClearData();
    /// ClearData without the server request (the leading "_": a developer-panel operation).
    void _ClearLocalData();

    /// (success, message) at the ends of the cloud exchanges.
    SaveEvent<bool, const std::string&> OnDataSaved;
    /// (local, cloud) when a fetched copy conflicts with the local one.
    SaveEvent<const SaveDictionary&, const SaveDictionary&> OnMergeNeeded;
    /// Raised when the store adopts the cloud copy without asking (the local copy held nothing to keep).
    SaveEvent<> OnCloudCopyAdopted;

    // State, read by tests and the bridge.
    [[nodiscard]] bool IsLocalDirty() const { return m_file.IsDirty(); }
    [[nodiscard]] bool IsServerDirty() const { return m_cloud.IsDirty(); }
    [[nodiscard]] bool WaitingForMerge() const { return m_cloud.UploadsHeld(); }
    [[nodiscard]] bool SaveToServerInProgress() const { return m_cloud.UploadInProgress(); }
    [[nodiscard]] bool CloudRequestRunning() const { return m_cloud.RequestRunning(); }
    /// No cloud request running, scheduled or queued.
    [[nodiscard]] bool CloudIdle() const { return m_cloud.Idle(); }
    [[nodiscard]] CloudState GetCloudState() const { return m_cloud.State(); }
    [[nodiscard]] bool LocalWriteInFlight() const { return m_file.WriteInFlight(); }
    [[nodiscard]] std::int64_t LastSyncTimestamp() const { return m_file.LastSyncTimestamp(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// A reply handler that reaches this store only while it lives.
    template <typename... Args> [[nodiscard]] auto WhileAlive(void (KLOVDataManager::*handler)(Args...)) {
        return [self = engine::Ref<KLOVDataManager>(this), handler](Args... args) {
            if (KLOVDataManager* store = self.Get())
                (store->*handler)(args...);
        };
    }

    // Local file.
    void LoadLocalData();
    void EndOfFrameSave();
    void OnLocalWriteDone(const engine::Status& status, std::uint64_t writtenSerial);

    // Cloud.
    [[nodiscard]] bool IsBound() const;
    [[nodiscard]] std::int64_t UnixNow() const;
    void GetServerData(std::vector<MergeCallback> callbacks);
    void RunScheduledCloudWork();
    /// Starts the fetch asked for while another request ran, unless a choice is already open.
    void RunQueuedFetch();
    void OnFetchReply(const engine::HttpResponse& response);
    void FailFetch(const std::string& message);
    /// The judgement of a fetched copy, applied ("Updata": the design's spelling).
    void tryUpdataLocalData(SaveDictionary cloud, const std::vector<MergeCallback>& callbacks);
    void AskPlayer(SaveDictionary cloud, const CloudVerdict& verdict,
                   const std::vector<MergeCallback>& callbacks);
    void AdoptCloudSilently(SaveDictionary cloud, bool markForUpload);
    /// Resumes uploads: ends the wait for the merge and starts the timed upload.
    void tryAddSaveToServer();
    void StartUpload();
    void OnUploadReply(const engine::HttpResponse& response);
    void FailUpload(const std::string& message, std::optional<std::int64_t> statusCode);
    void DelServerData();
    void OnDeleteReply(const engine::HttpResponse& response);

    SaveStoreSettings m_settings;
    SaveStoreServices m_services;
    SaveDictionary m_userData = SaveDictionary::object();
    LocalSaveFile m_file;
    CloudExchange m_cloud;

    engine::HookId m_endOfFrameHook = 0;
    engine::HookId m_inputHook = 0;
};

} // namespace game
