#include "game/foundation/KLOVDataManager.h"

#include "game/foundation/CloudProtocol.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <limits>

namespace game {
namespace {

constexpr const char* kIdPlatformKey = "id_platform";
constexpr const char* kIdStrKey = "id_str";
constexpr const char* kDeviceUuidKey = "device_uuid";
constexpr std::size_t kEventTextLimit = 100;
constexpr std::int64_t kMaxVersion = std::numeric_limits<std::int64_t>::max();

/// The first `limit` bytes of a text, cut back to a whole UTF-8 character.
std::string Clip(const std::string& text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

/// The dictionaries compared as content: member order and "device_uuid" do not count.
bool SameContent(const SaveDictionary& a, const SaveDictionary& b) {
    auto plain = [](const SaveDictionary& d) {
        nlohmann::json out =
            nlohmann::json::parse(d.dump(-1, ' ', false, SaveDictionary::error_handler_t::replace));
        out.erase(kDeviceUuidKey);
        return out;
    };
    return plain(a) == plain(b);
}

/// A change counter: an integer from 0 to the largest 64-bit value; none for anything else.
std::optional<std::int64_t> ReadVersion(const SaveDictionary& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxVersion)
                   ? std::optional<std::int64_t>(value.get<std::int64_t>())
                   : std::nullopt;
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0)
        return value.get<std::int64_t>();
    return std::nullopt;
}

std::string ReplyMessage(const nlohmann::json& reply) {
    auto it = reply.find("msg");
    if (it != reply.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
        return it->get<std::string>();
    return "Unknown error";
}

} // namespace

KLOVDataManager* KLOVDataManager::s_instance = nullptr;

SaveStoreSettings SaveStoreSettings::From(const engine::Settings& settings) {
    SaveStoreSettings out;
    out.serverUrl = settings.GetString("cloud.baseUrl", "");
    out.serverXorKey = settings.GetString("cloud.serverKey", "");
    out.localXorKey = settings.GetString("cloud.localKey", "");
    out.packageName = settings.GetString("app.id", "");
    out.version = settings.GetString("app.version", "");
    out.platform = settings.GetString("cloud.platform", out.platform);
    return out;
}

engine::Status SaveStoreSettings::Validate() const {
    if (auto local = LocalSaveCodec::CheckKey(localXorKey); !local.Ok())
        return local;
    return cloud::CheckServerKey(serverXorKey);
}

KLOVDataManager::KLOVDataManager(SaveStoreSettings settings, SaveStoreServices services)
    : m_settings(std::move(settings)), m_services(std::move(services)) {}

KLOVDataManager::~KLOVDataManager() {
    if (s_instance == this)
        s_instance = nullptr;
}

std::string_view KLOVDataManager::PlatformName(IDPlatform kind) {
    switch (kind) {
    case IDPlatform::Facebook:
        return "Facebook";
    case IDPlatform::GooglePlay:
        return "GooglePlay";
    case IDPlatform::DeviceUUID:
        return "DeviceUUID";
    case IDPlatform::NOT_SET:
        break;
    }
    return "NOT_SET";
}

std::optional<KLOVDataManager::IDPlatform> KLOVDataManager::ParsePlatform(std::string_view name) {
    for (IDPlatform kind :
         {IDPlatform::NOT_SET, IDPlatform::Facebook, IDPlatform::GooglePlay, IDPlatform::DeviceUUID})
        if (PlatformName(kind) == name)
            return kind;
    return std::nullopt;
}

std::string KLOVDataManager::LocalDataPath() const {
    auto path = m_services.folder->PathOf(LOCAL_DATA_FILENAME);
    return path.Ok() ? path.Value().string() : std::string();
}

// [SECTION] Lifecycle

void KLOVDataManager::Awake() {
    if (s_instance != nullptr && s_instance != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    ENGINE_ASSERT(m_services.folder != nullptr, "the save store needs a data folder");
    s_instance = this;
    GetGameObject().DontDestroyOnLoad();
    m_alive = std::make_shared<KLOVDataManager*>(this);

    if (auto local = LocalSaveCodec::CheckKey(m_settings.localXorKey); !local.Ok())
        engine::Log::Error("Failed to configure the save store: {}; nothing will be saved",
                           local.ErrorMessage());
    else
        m_localKeyUsable = true;
    if (auto server = cloud::CheckServerKey(m_settings.serverXorKey); !server.Ok())
        engine::Log::Error("Failed to configure the cloud copy: {}; nothing will be synced",
                           server.ErrorMessage());
    else
        m_serverKeyUsable = true;

    engine::Engine& engine = engine::Engine::Current();
    m_inputHook = engine.AddHook(engine::Phase::Input, [this] { RunPendingCloudWork(); });
    m_endOfFrameHook = engine.AddHook(engine::Phase::EndOfFrame, [this] { EndOfFrameSave(); });
    // Read at once, so nothing reads or writes the store before the saved state is in it.
    LoadLocalData();
}

void KLOVDataManager::OnDestroy() {
    if (s_instance != this)
        return;
    s_instance = nullptr;
    m_alive.reset();
    engine::Engine& engine = engine::Engine::Current();
    engine.RemoveHook(m_inputHook);
    engine.RemoveHook(m_endOfFrameHook);
    if (m_request && m_services.http)
        m_services.http->Cancel(m_request);
    m_request = {};
}

void KLOVDataManager::Update() {
    const float now = engine::Time::GameTime();
    if (m_localAutoSaveRunning && m_isLocalDirty && now - m_lastLocalSaveTime >= localSaveInterval) {
        m_localSaveThisFrame = true;
        m_lastLocalSaveTime = now;
    }
    if (m_serverAutoSaveRunning && m_isServerDirty && !m_waitForMerge &&
        now - m_lastServerSaveTime >= serverSaveInterval) {
        SaveDataToServer();
        m_lastServerSaveTime = now;
    }
}

// [SECTION] Dictionary

void KLOVDataManager::MarkChanged() {
    ++m_changeSerial;
}

void KLOVDataManager::SetJson(const std::string& key, SaveDictionary value, bool localSave, bool serverSave) {
    if (key == kIdPlatformKey || key == kIdStrKey) {
        engine::Log::Debug("id_platform and id_str cannot be set directly, please use SetPlatformId method");
        return;
    }
    m_userData[key] = std::move(value);
    const auto version = m_userData.find(DATA_VERSION_KEY);
    const std::int64_t current = version != m_userData.end() ? ReadVersion(*version).value_or(0) : 0;
    // A counter at its end stays there rather than wrapping below the cloud copy's.
    m_userData[DATA_VERSION_KEY] = current < kMaxVersion ? current + 1 : current;
    m_isLocalDirty = true;
    m_isServerDirty = true;
    MarkChanged();

    const float now = engine::Time::GameTime();
    if (localSave || now - m_lastLocalSaveTime >= localSaveInterval) {
        m_localSaveThisFrame = true;
        m_lastLocalSaveTime = now;
    }
    if (!m_waitForMerge && (serverSave || now - m_lastServerSaveTime >= serverSaveInterval))
        SaveDataToServer();
}

std::pair<KLOVDataManager::IDPlatform, std::string> KLOVDataManager::GetPlatformId() const {
    auto platform = m_userData.find(kIdPlatformKey);
    auto id = m_userData.find(kIdStrKey);
    if (platform == m_userData.end() || id == m_userData.end() || !platform->is_string() || !id->is_string())
        return {IDPlatform::NOT_SET, {}};
    return {ParsePlatform(platform->get<std::string>()).value_or(IDPlatform::NOT_SET),
            id->get<std::string>()};
}

bool KLOVDataManager::IsBound() const {
    return m_userData.contains(kIdPlatformKey) && m_userData.contains(kIdStrKey);
}

// [SECTION] Local file

void KLOVDataManager::LoadLocalData() {
    engine::DataFolder& folder = *m_services.folder;
    if (folder.Exists(LOCAL_DATA_FILENAME)) {
        auto loaded = ReadSaveFile(LOCAL_DATA_FILENAME);
        if (loaded.Ok()) {
            m_userData = std::move(loaded).Value();
        } else if (m_localKeyUsable) {
            engine::Log::Error("Failed to load save '{}': {}", LocalDataPath(), loaded.ErrorMessage());
            SetAsideUnreadableFile(loaded.ErrorMessage());
            auto backup = folder.Exists(kBackupFileName)
                              ? ReadSaveFile(kBackupFileName)
                              : engine::Result<SaveDictionary>(engine::Error{"none"});
            if (backup.Ok()) {
                engine::Log::Warning("Loaded the backup save '{}'", kBackupFileName);
                m_userData = std::move(backup).Value();
                // The backup becomes the save file again at the end of this frame.
                m_isLocalDirty = true;
                m_localSaveThisFrame = true;
            }
        }
    }
    if (m_services.prefs) {
        const std::string stamp = m_services.prefs->GetString(LOCAL_TIMESTAMP_KEY, "0");
        auto [end, ec] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), m_lastSyncTimestamp);
        if (ec != std::errc() || end != stamp.data() + stamp.size()) {
            engine::Log::Warning("Failed to read preference '{}': not an integer; using 0",
                                 LOCAL_TIMESTAMP_KEY);
            m_lastSyncTimestamp = 0;
        }
    }
    m_localAutoSaveRunning = true;
    if (IsBound())
        m_serverAutoSaveRunning = true;
}

engine::Result<SaveDictionary> KLOVDataManager::ReadSaveFile(const char* name) {
    auto text = m_services.folder->ReadText(name);
    if (!text.Ok())
        return engine::Error{text.ErrorMessage()};
    auto decoded = LocalSaveCodec::Decode(text.Value(), m_settings.localXorKey);
    // A save that reads well is kept as the backup tried when the save file is ever unreadable.
    if (decoded.Ok() && std::string_view(name) == LOCAL_DATA_FILENAME && !text.Value().empty())
        m_services.folder->WriteTextAsync(kBackupFileName, std::move(text).Value());
    return decoded;
}

void KLOVDataManager::SetAsideUnreadableFile(const std::string& reason) {
    auto path = m_services.folder->PathOf(LOCAL_DATA_FILENAME);
    if (!path.Ok())
        return;
    // Never over an earlier unreadable copy: each one may be the only trace of a player's progress.
    const std::string stem = path.Value().string() + ".unreadable-" + std::to_string(UnixNow());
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

void KLOVDataManager::EndOfFrameSave() {
    if (!m_localSaveThisFrame || !m_isLocalDirty || m_writeInFlight)
        return;
    m_localSaveThisFrame = false;
    if (!m_localKeyUsable)
        return ReportLocalFailure("the local key needs at least 2 bytes");
    auto text = LocalSaveCodec::Encode(m_userData, m_settings.localXorKey);
    if (!text.Ok())
        return ReportLocalFailure(text.ErrorMessage());
    m_writeInFlight = true;
    const std::uint64_t serial = m_changeSerial;
    std::weak_ptr<KLOVDataManager*> alive = m_alive;
    m_services.folder->WriteTextAsync(LOCAL_DATA_FILENAME, std::move(text).Value(),
                                      [alive, serial](engine::Status status) {
                                          if (auto self = alive.lock())
                                              (*self)->OnLocalWriteDone(status, serial);
                                      });
}

void KLOVDataManager::OnLocalWriteDone(const engine::Status& status, std::uint64_t writtenSerial) {
    m_writeInFlight = false;
    if (!status.Ok())
        return ReportLocalFailure(status.ErrorMessage());
    if (writtenSerial == m_changeSerial)
        m_isLocalDirty = false;
    else
        m_localSaveThisFrame = true; // what changed during the write goes in the next one
    if (m_services.prefs) {
        m_services.prefs->SetString(LOCAL_TIMESTAMP_KEY, std::to_string(m_lastSyncTimestamp));
        if (auto flushed = m_services.prefs->Flush(); !flushed.Ok())
            engine::Log::Warning("Failed to save preference '{}': {}", LOCAL_TIMESTAMP_KEY,
                                 flushed.ErrorMessage());
    }
}

void KLOVDataManager::ReportLocalFailure(const std::string& message) {
    // Still dirty: the auto-save asks again once the interval has passed.
    m_isLocalDirty = true;
    if (m_services.analytics)
        m_services.analytics->LogEvent("save_to_local_fail", {{"error_msg", Clip(message, kEventTextLimit)}});
    engine::Log::Error("Error saving local data: {}", message);
}

void KLOVDataManager::ClearData() {
    _ClearLocalData();
    DelServerData();
}

void KLOVDataManager::_ClearLocalData() {
    for (const char* name : {LOCAL_DATA_FILENAME, kBackupFileName})
        if (auto removed = m_services.folder->Remove(name); !removed.Ok())
            engine::Log::Error("Failed to delete '{}': {}", name, removed.ErrorMessage());
    m_userData = SaveDictionary::object();
    m_lastSyncTimestamp = 0;
    m_isLocalDirty = false;
    m_isServerDirty = false;
    MarkChanged();
}

// [SECTION] Cloud requests

std::int64_t KLOVDataManager::UnixNow() const {
    if (m_services.unixNow)
        return m_services.unixNow();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string KLOVDataManager::Url(std::string_view path) const {
    std::string base = m_settings.serverUrl;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + std::string(path);
}

engine::HttpParams KLOVDataManager::CommonParams() {
    std::string rand = engine::crypto::NewGuid();
    std::erase(rand, '-');
    return {{"package_name", m_settings.packageName},
            {"version", m_settings.version},
            {"platform", m_settings.platform},
            {"rand", rand.substr(0, 8)},
            {"timestamp", std::to_string(UnixNow())}};
}

engine::HttpParams KLOVDataManager::FetchParams() {
    engine::HttpParams params{{"device_uuid", m_settings.deviceUuid}};
    for (auto& p : CommonParams())
        params.push_back(std::move(p));
    auto platform = m_userData.find(kIdPlatformKey);
    auto id = m_userData.find(kIdStrKey);
    if (platform != m_userData.end() && id != m_userData.end()) {
        auto text = [](const SaveDictionary& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
        params.emplace_back(kIdPlatformKey, text(*platform));
        params.emplace_back(kIdStrKey, text(*id));
    }
    params.emplace_back("sign", cloud::GenerateSign(params, m_settings.serverXorKey));
    return params;
}

void KLOVDataManager::RunPendingCloudWork() {
    if (m_pending == Pending::None || engine::Time::FrameCount() <= m_pendingFrame)
        return;
    const Pending work = m_pending;
    m_pending = Pending::None;
    if (work == Pending::Fetch)
        StartFetch();
    else
        StartUpload();
}

void KLOVDataManager::SetPlatformId(IDPlatform kind, const std::string& id, MergeCallback callback) {
    m_userData[kIdPlatformKey] = std::string(PlatformName(kind));
    m_userData[kIdStrKey] = id;
    MarkChanged();
    m_isLocalDirty = true;
    m_localSaveThisFrame = true;
    if (m_awaitingChoice) {
        // The player is choosing between the copies; a new fetch must not end that wait.
        engine::Log::Info("Sign-in while the save choice is open; the cloud copy is fetched once, already");
        return;
    }
    GetServerData(std::move(callback));
}

void KLOVDataManager::GetServerData(MergeCallback callback) {
    m_waitForMerge = true;
    m_fetchCallback = std::move(callback);
    if (!m_services.http || !m_serverKeyUsable)
        return FailFetch("Error: no usable data server configured");
    if (m_request || m_saveToServerInProgress || m_pending != Pending::None) {
        m_fetchQueued = true; // runs when the request under way has ended
        return;
    }
    m_pending = Pending::Fetch;
    m_pendingFrame = engine::Time::FrameCount();
}

void KLOVDataManager::RunQueuedFetch() {
    if (!std::exchange(m_fetchQueued, false))
        return;
    // A copy is already waiting for the player's choice: fetching again would only ask twice.
    if (m_awaitingChoice)
        return;
    GetServerData({});
}

void KLOVDataManager::StartFetch() {
    std::weak_ptr<KLOVDataManager*> alive = m_alive;
    m_request =
        m_services.http->Get(Url(cloud::kFetchPath), FetchParams(), [alive](const engine::HttpResponse& r) {
            if (auto self = alive.lock())
                (*self)->OnFetchReply(r);
        });
}

void KLOVDataManager::OnFetchReply(const engine::HttpResponse& response) {
    m_request = {};
    if (!response.Succeeded())
        return FailFetch("Error: " + response.error);
    const nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    if (!reply.is_object())
        return FailFetch("Error: the reply is not a JSON object");
    auto status = reply.find("status");
    if (status == reply.end() || !status->is_number_integer() || status->get<std::int64_t>() != 0)
        return FailFetch(ReplyMessage(reply));
    auto data = reply.find("data");
    if (data == reply.end() || !data->is_string())
        return FailFetch("Error: the reply carries no data");
    auto text = cloud::XorDecrypt(data->get<std::string>(), m_settings.serverXorKey);
    if (!text.Ok())
        return FailFetch("Error: the cloud copy cannot be unmasked: " + text.ErrorMessage());
    if (text.Value().empty()) {
        tryAddSaveToServer();
        OnDataSaved.Raise(true, "");
    } else {
        SaveDictionary cloudCopy = SaveDictionary::parse(text.Value(), nullptr, false);
        if (!cloudCopy.is_object())
            return FailFetch("Error: the cloud copy is not a JSON object");
        MergeCallback callback = std::move(m_fetchCallback);
        tryUpdataLocalData(std::move(cloudCopy), callback);
    }
    RunQueuedFetch();
}

void KLOVDataManager::FailFetch(const std::string& message) {
    // Uploads stay held back: an unjudged cloud copy must never be overwritten by an older local one.
    m_request = {};
    engine::Log::Warning("Failed to fetch the cloud copy: {}", message);
    OnDataSaved.Raise(false, message);
    if (m_services.http && m_serverKeyUsable)
        RunQueuedFetch();
}

engine::Status KLOVDataManager::CheckCloudCopy(const SaveDictionary& cloudCopy) const {
    if (!ReadVersion(cloudCopy.at(DATA_VERSION_KEY)))
        return engine::Error{"\"data_version\" is not a non-negative 64-bit integer"};
    auto device = cloudCopy.find(kDeviceUuidKey);
    if (device == cloudCopy.end() || !device->is_string())
        return engine::Error{"\"device_uuid\" is missing or not a text"};
    for (const char* key : {kIdPlatformKey, kIdStrKey})
        if (auto it = cloudCopy.find(key); it != cloudCopy.end() && !it->is_string())
            return engine::Error{std::string("\"") + key + "\" is not a text"};
    if (auto it = cloudCopy.find("savedTime"); it != cloudCopy.end() && !it->is_number_integer())
        return engine::Error{"\"savedTime\" is not an integer"};
    if (m_services.checkCloudCopy)
        return m_services.checkCloudCopy(cloudCopy);
    return {};
}

void KLOVDataManager::tryUpdataLocalData(SaveDictionary cloudCopy, const MergeCallback& callback) {
    if (!cloudCopy.contains(DATA_VERSION_KEY))
        return tryAddSaveToServer();
    if (auto check = CheckCloudCopy(cloudCopy); !check.Ok())
        return FailFetch("Error: unusable cloud copy: " + check.ErrorMessage());
    const std::int64_t cloudVersion = *ReadVersion(cloudCopy[DATA_VERSION_KEY]);
    auto localVersionIt = m_userData.find(DATA_VERSION_KEY);
    if (localVersionIt == m_userData.end()) {
        if (m_userData.size() > 2) {
            engine::Log::Warning("The local save has {} entries but no version; the cloud copy is left alone",
                                 m_userData.size());
            return;
        }
        AdoptCloudSilently(std::move(cloudCopy), false);
        return tryAddSaveToServer();
    }
    const std::int64_t localVersion = ReadVersion(*localVersionIt).value_or(0);
    const bool otherDevice = cloudCopy[kDeviceUuidKey].get<std::string>() != m_settings.deviceUuid;
    // Equal versions from another device are only the same save when their content agrees.
    const bool conflict =
        localVersion < cloudVersion || (localVersion != cloudVersion && otherDevice) ||
        (localVersion == cloudVersion && otherDevice && !SameContent(m_userData, cloudCopy));
    if (!conflict) {
        m_isServerDirty = true;
        return tryAddSaveToServer();
    }
    if (callback || OnMergeNeeded.HasHandlers()) {
        const std::int64_t larger = std::max(localVersion, cloudVersion);
        m_userData[DATA_VERSION_KEY] = larger;
        cloudCopy[DATA_VERSION_KEY] = larger;
        MarkChanged();
        engine::Log::Info(
            "Local data is outdated, merging with server data (local version {}, cloud version {})",
            localVersion, cloudVersion);
        m_awaitingChoice = true;
        const SaveDictionary local = m_userData;
        OnMergeNeeded.Raise(local, cloudCopy);
        if (callback)
            callback(local, cloudCopy);
        return;
    }
    AdoptCloudSilently(std::move(cloudCopy), true);
    tryAddSaveToServer();
}

void KLOVDataManager::AdoptCloudSilently(SaveDictionary cloudCopy, bool markForUpload) {
    cloudCopy[kDeviceUuidKey] = m_settings.deviceUuid;
    m_userData = std::move(cloudCopy);
    MarkChanged();
    m_isLocalDirty = true;
    m_localSaveThisFrame = true;
    if (markForUpload)
        m_isServerDirty = true;
    OnCloudCopyAdopted.Raise();
}

void KLOVDataManager::MergeAndKeepThisData(SaveDictionary dictionary) {
    if (!dictionary.is_object())
        dictionary = SaveDictionary::object();
    m_userData = std::move(dictionary);
    MarkChanged();
    m_isLocalDirty = true;
    m_isServerDirty = true;
    m_localSaveThisFrame = true;
    m_userData[kDeviceUuidKey] = m_settings.deviceUuid;
    m_awaitingChoice = false;
    tryAddSaveToServer();
}

void KLOVDataManager::tryAddSaveToServer() {
    m_waitForMerge = false;
    m_serverAutoSaveRunning = true;
}

void KLOVDataManager::SaveDataToServer() {
    if (m_saveToServerInProgress || m_request || m_pending != Pending::None) {
        engine::Log::Debug("Save to server is already in progress, skipping this call.");
        return;
    }
    if (!m_services.http || !m_serverKeyUsable)
        return;
    m_saveToServerInProgress = true;
    m_pending = Pending::Upload;
    m_pendingFrame = engine::Time::FrameCount();
}

void KLOVDataManager::StartUpload() {
    m_isServerDirty = false;
    if (!IsBound()) {
        engine::Log::Debug("id_platform and id_str not set, using default values will not save to server");
        m_saveToServerInProgress = false;
        RunQueuedFetch();
        return;
    }
    const SaveDictionary body{{kDeviceUuidKey, m_settings.deviceUuid},
                              {kIdPlatformKey, m_userData[kIdPlatformKey]},
                              {kIdStrKey, m_userData[kIdStrKey]},
                              {"data", m_userData}};
    auto payload = cloud::XorEncrypt(body.dump(-1, ' ', false, SaveDictionary::error_handler_t::replace),
                                     m_settings.serverXorKey);
    if (!payload.Ok())
        return FailUpload("Error: " + payload.ErrorMessage(), std::nullopt);
    engine::HttpParams params = CommonParams();
    params.emplace_back("payload", std::move(payload).Value());
    params.emplace_back("sign", cloud::GenerateSign(params, m_settings.serverXorKey));
    std::weak_ptr<KLOVDataManager*> alive = m_alive;
    m_request =
        m_services.http->PostForm(Url(cloud::kUploadPath), params, [alive](const engine::HttpResponse& r) {
            if (auto self = alive.lock())
                (*self)->OnUploadReply(r);
        });
}

void KLOVDataManager::OnUploadReply(const engine::HttpResponse& response) {
    m_request = {};
    const nlohmann::json reply =
        response.Succeeded() ? nlohmann::json::parse(response.body, nullptr, false) : nlohmann::json();
    if (!response.Succeeded()) {
        FailUpload("Error: " + response.error, std::nullopt);
    } else if (!reply.is_object()) {
        FailUpload("Error: the reply is not a JSON object", std::nullopt);
    } else if (auto status = reply.find("status");
               status != reply.end() && status->is_number_integer() && status->get<std::int64_t>() == 0) {
        m_lastServerSaveTime = engine::Time::GameTime();
        m_saveToServerInProgress = false;
        OnDataSaved.Raise(true, "");
    } else {
        const std::int64_t code = status != reply.end() && status->is_number_integer()
                                      ? status->get<std::int64_t>()
                                      : std::int64_t{-1};
        FailUpload(ReplyMessage(reply), code);
    }
    RunQueuedFetch();
}

void KLOVDataManager::FailUpload(const std::string& message, std::optional<std::int64_t> statusCode) {
    m_saveToServerInProgress = false;
    m_isServerDirty = true;
    engine::Log::Warning("Failed to upload the cloud copy: {}", message);
    OnDataSaved.Raise(false, message);
    if (statusCode && m_services.analytics)
        m_services.analytics->LogEvent(
            "save_to_server_fail",
            {{"status_code", *statusCode}, {"error_msg", Clip(message, kEventTextLimit)}});
}

void KLOVDataManager::DelServerData() {
    if (!m_services.http || !m_serverKeyUsable)
        return;
    if (m_request || m_pending != Pending::None || m_saveToServerInProgress) {
        engine::Log::Warning("Failed to delete the cloud copy: another cloud request is running");
        return;
    }
    std::weak_ptr<KLOVDataManager*> alive = m_alive;
    m_request =
        m_services.http->Get(Url(cloud::kDeletePath), FetchParams(), [alive](const engine::HttpResponse& r) {
            auto self = alive.lock();
            if (!self)
                return;
            (*self)->m_request = {};
            if (!r.Succeeded())
                return (*self)->OnDataSaved.Raise(false, "Error: " + r.error);
            const nlohmann::json reply = nlohmann::json::parse(r.body, nullptr, false);
            const bool ok = reply.is_object() && reply.contains("status") && reply["status"] == 0;
            if (!ok)
                engine::Log::Info("Delete data from server failed {}",
                                  reply.is_object() ? ReplyMessage(reply) : std::string("Unknown error"));
        });
}

} // namespace game
