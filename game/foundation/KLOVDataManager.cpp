#include "game/foundation/KLOVDataManager.h"

#include "game/foundation/CloudProtocol.h"

#include "engine/platform/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"

#include <chrono>
#include <limits>

namespace game {
namespace {

constexpr const char* kIdPlatformKey = "id_platform";
constexpr const char* kIdStrKey = "id_str";
constexpr const char* kDeviceUuidKey = "device_uuid";
constexpr std::size_t kEventTextLimit = 100;
constexpr std::int64_t kMaxVersion = std::numeric_limits<std::int64_t>::max();

std::string ReplyMessage(const nlohmann::json& reply) {
    auto it = reply.find("msg");
    if (it != reply.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
        return it->get<std::string>();
    return "Unknown error";
}

} // namespace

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
    : m_settings(std::move(settings)), m_services(std::move(services)),
      m_file(m_services.folder, m_services.prefs, m_services.analytics, m_settings.localXorKey),
      m_cloud(m_settings, m_services.http, m_services.unixNow) {}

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
    return m_file.Path();
}

// [SECTION] Lifecycle

void KLOVDataManager::Awake() {
    if (!ClaimInstance())
        return;
    ENGINE_ASSERT(m_services.folder != nullptr, "the save store needs a data folder");
    m_file.CheckKey();
    m_cloud.CheckKey();
    engine::Engine& engine = engine::Engine::Current();
    m_inputHook = engine.AddHook(engine::Phase::Input, [this] { RunScheduledCloudWork(); });
    m_endOfFrameHook = engine.AddHook(engine::Phase::EndOfFrame, [this] { EndOfFrameSave(); });
    // Read at once, so nothing reads or writes the store before the saved state is in it.
    LoadLocalData();
}

void KLOVDataManager::OnDestroy() {
    if (!IsInstance())
        return;
    ReleaseInstance();
    m_file.WriteBeforeEnd(m_userData);
    engine::Engine& engine = engine::Engine::Current();
    engine.RemoveHook(m_inputHook);
    engine.RemoveHook(m_endOfFrameHook);
    m_cloud.Cancel();
}

void KLOVDataManager::Update() {
    const float now = engine::Time::GameTime();
    m_file.Tick(now);
    m_cloud.Tick(now, engine::Time::FrameCount());
}

// [SECTION] Dictionary

void KLOVDataManager::SetJson(const std::string& key, SaveDictionary value, bool localSave, bool serverSave) {
    if (key == kIdPlatformKey || key == kIdStrKey) {
        engine::Log::Debug("id_platform and id_str cannot be set directly, please use SetPlatformId method");
        return;
    }
    m_userData[key] = std::move(value);
    const auto version = m_userData.find(DATA_VERSION_KEY);
    const std::int64_t current = version != m_userData.end() ? ReadChangeCounter(*version).value_or(0) : 0;
    // A counter at its end stays there rather than wrapping below the cloud copy's.
    m_userData[DATA_VERSION_KEY] = current < kMaxVersion ? current + 1 : current;
    m_cloud.SetDirty(true);
    const float now = engine::Time::GameTime();
    m_file.NoteWrite(localSave, now);
    m_cloud.AfterWrite(serverSave, now, engine::Time::FrameCount());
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
    m_userData = m_file.Load(UnixNow());
    if (IsBound())
        m_cloud.StartTimedUpload();
}

void KLOVDataManager::EndOfFrameSave() {
    m_file.EndOfFrame(m_userData, WhileAlive(&KLOVDataManager::OnLocalWriteDone));
}

void KLOVDataManager::OnLocalWriteDone(const engine::Status& status, std::uint64_t writtenSerial) {
    m_file.OnWriteDone(status, writtenSerial);
}

void KLOVDataManager::ClearData() {
    _ClearLocalData();
    DelServerData();
}

void KLOVDataManager::_ClearLocalData() {
    m_file.Clear();
    m_userData = SaveDictionary::object();
    m_cloud.SetDirty(false);
}

// [SECTION] Cloud exchange

std::int64_t KLOVDataManager::UnixNow() const {
    if (m_services.unixNow)
        return m_services.unixNow();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void KLOVDataManager::RunScheduledCloudWork() {
    switch (m_cloud.TakeDue(engine::Time::FrameCount())) {
    case CloudExchange::Due::None:
        return;
    case CloudExchange::Due::Fetch:
        return m_cloud.SendFetch(m_userData, WhileAlive(&KLOVDataManager::OnFetchReply));
    case CloudExchange::Due::Upload:
        return StartUpload();
    }
}

void KLOVDataManager::SetPlatformId(IDPlatform kind, const std::string& id, MergeCallback callback) {
    m_userData[kIdPlatformKey] = std::string(PlatformName(kind));
    m_userData[kIdStrKey] = id;
    m_file.NoteChangeToSaveNow();
    if (m_cloud.State() == CloudState::AwaitingChoice) {
        // The player is choosing between the copies; a new fetch must not end that wait.
        engine::Log::Info("Sign-in while the save choice is open; the cloud copy is fetched once, already");
        return;
    }
    std::vector<MergeCallback> callbacks;
    if (callback)
        callbacks.push_back(std::move(callback));
    GetServerData(std::move(callbacks));
}

void KLOVDataManager::GetServerData(std::vector<MergeCallback> callbacks) {
    if (m_cloud.RequestFetch(std::move(callbacks), engine::Time::FrameCount()) ==
        CloudExchange::FetchStart::Unusable)
        FailFetch("Error: no usable data server configured");
}

void KLOVDataManager::RunQueuedFetch() {
    // The callbacks given while another request ran go with the one fetch that runs now.
    if (auto callbacks = m_cloud.TakeQueuedFetch())
        GetServerData(std::move(*callbacks));
}

void KLOVDataManager::OnFetchReply(const engine::HttpResponse& response) {
    CloudExchange::FetchReply reply = m_cloud.EndFetch(response);
    const std::vector<MergeCallback> callbacks = m_cloud.TakeFetchCallbacks();
    switch (reply.kind) {
    case CloudExchange::FetchReply::Kind::Failed:
        return FailFetch(reply.message);
    case CloudExchange::FetchReply::Kind::Empty:
        tryAddSaveToServer();
        OnDataSaved.Raise(true, "");
        break;
    case CloudExchange::FetchReply::Kind::Copy:
        tryUpdataLocalData(std::move(reply.copy), callbacks);
        break;
    }
    RunQueuedFetch();
}

void KLOVDataManager::FailFetch(const std::string& message) {
    // Uploads stay held back: an unjudged cloud copy must never be overwritten by an older local one.
    engine::Log::Warning("Failed to fetch the cloud copy: {}", message);
    OnDataSaved.Raise(false, message);
    if (m_cloud.Usable())
        RunQueuedFetch();
}

void KLOVDataManager::tryUpdataLocalData(SaveDictionary cloudCopy,
                                         const std::vector<MergeCallback>& callbacks) {
    const bool someoneListens = !callbacks.empty() || OnMergeNeeded.HasHandlers();
    const CloudVerdict verdict = JudgeCloudCopy(m_userData, cloudCopy, m_settings.deviceUuid, someoneListens,
                                                m_services.checkCloudCopy);
    switch (verdict.kind) {
    case CloudVerdictKind::ResumeUploads:
        return tryAddSaveToServer();
    case CloudVerdictKind::Unusable:
        return FailFetch("Error: unusable cloud copy: " + verdict.reason);
    case CloudVerdictKind::HoldBack:
        engine::Log::Warning("{}; the cloud copy is left alone", verdict.reason);
        return;
    case CloudVerdictKind::AdoptQuietly:
        AdoptCloudSilently(std::move(cloudCopy), false);
        return tryAddSaveToServer();
    case CloudVerdictKind::UploadLocal:
        m_cloud.SetDirty(true);
        return tryAddSaveToServer();
    case CloudVerdictKind::AskPlayer:
        return AskPlayer(std::move(cloudCopy), verdict, callbacks);
    case CloudVerdictKind::ReplaceLocal:
        AdoptCloudSilently(std::move(cloudCopy), true);
        return tryAddSaveToServer();
    }
}

void KLOVDataManager::AskPlayer(SaveDictionary cloudCopy, const CloudVerdict& verdict,
                                const std::vector<MergeCallback>& callbacks) {
    m_userData[DATA_VERSION_KEY] = verdict.version;
    cloudCopy[DATA_VERSION_KEY] = verdict.version;
    m_file.NoteChange();
    engine::Log::Info("Local data is outdated, merging with server data (local version {}, cloud version {})",
                      verdict.localVersion, verdict.cloudVersion);
    m_cloud.BeginChoice();
    const SaveDictionary local = m_userData;
    OnMergeNeeded.Raise(local, cloudCopy);
    for (const MergeCallback& callback : callbacks)
        callback(local, cloudCopy);
}

void KLOVDataManager::AdoptCloudSilently(SaveDictionary cloudCopy, bool markForUpload) {
    cloudCopy[kDeviceUuidKey] = m_settings.deviceUuid;
    m_userData = std::move(cloudCopy);
    m_file.NoteChangeToSaveNow();
    if (markForUpload)
        m_cloud.SetDirty(true);
    OnCloudCopyAdopted.Raise();
}

void KLOVDataManager::MergeAndKeepThisData(SaveDictionary dictionary) {
    if (!dictionary.is_object())
        dictionary = SaveDictionary::object();
    m_userData = std::move(dictionary);
    m_file.NoteChangeToSaveNow();
    m_cloud.SetDirty(true);
    m_userData[kDeviceUuidKey] = m_settings.deviceUuid;
    m_cloud.EndChoice();
    tryAddSaveToServer();
}

void KLOVDataManager::tryAddSaveToServer() {
    m_cloud.ResumeUploads();
}

void KLOVDataManager::StartUpload() {
    auto sent = m_cloud.SendUpload(m_userData, WhileAlive(&KLOVDataManager::OnUploadReply));
    if (!sent.Ok())
        return FailUpload(sent.ErrorMessage(), std::nullopt);
    if (!sent.Value())
        RunQueuedFetch();
}

void KLOVDataManager::OnUploadReply(const engine::HttpResponse& response) {
    const CloudExchange::UploadReply reply = m_cloud.EndUpload(response, engine::Time::GameTime());
    if (reply.ok)
        OnDataSaved.Raise(true, "");
    else
        FailUpload(reply.message, reply.statusCode);
    RunQueuedFetch();
}

void KLOVDataManager::FailUpload(const std::string& message, std::optional<std::int64_t> statusCode) {
    m_cloud.AbandonUpload();
    engine::Log::Warning("Failed to upload the cloud copy: {}", message);
    OnDataSaved.Raise(false, message);
    if (statusCode && m_services.analytics)
        m_services.analytics->LogEvent(
            "save_to_server_fail",
            {{"status_code", *statusCode},
             {"error_msg", std::string(engine::utf8::TruncateBytes(message, kEventTextLimit))}});
}

void KLOVDataManager::DelServerData() {
    m_cloud.SendDelete(m_userData, WhileAlive(&KLOVDataManager::OnDeleteReply));
}

void KLOVDataManager::OnDeleteReply(const engine::HttpResponse& response) {
    m_cloud.EndDelete();
    if (!response.Succeeded())
        return OnDataSaved.Raise(false, "Error: " + response.error);
    const nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    const bool ok = reply.is_object() && reply.contains("status") && reply["status"] == 0;
    if (!ok)
        engine::Log::Info("Delete data from server failed {}",
                          reply.is_object() ? ReplyMessage(reply) : std::string("Unknown error"));
}

} // namespace game
