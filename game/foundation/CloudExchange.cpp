#include "game/foundation/CloudExchange.h"

#include "game/foundation/CloudProtocol.h"

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"

#include <chrono>

namespace game {
namespace {

constexpr const char* kIdPlatformKey = "id_platform";
constexpr const char* kIdStrKey = "id_str";
constexpr const char* kDeviceUuidKey = "device_uuid";

std::string ReplyMessage(const nlohmann::json& reply) {
    auto it = reply.find("msg");
    if (it != reply.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
        return it->get<std::string>();
    return "Unknown error";
}

bool IsBound(const SaveDictionary& dictionary) {
    return dictionary.contains(kIdPlatformKey) && dictionary.contains(kIdStrKey);
}

CloudExchange::FetchReply Failed(std::string message) {
    return {CloudExchange::FetchReply::Kind::Failed, std::move(message), {}};
}

} // namespace

CloudExchange::CloudExchange(SaveStoreSettings settings, engine::HttpClient* http,
                             std::function<std::int64_t()> unixNow)
    : m_settings(std::move(settings)), m_http(http), m_unixNow(std::move(unixNow)) {}

bool CloudExchange::CheckKey() {
    auto usable = cloud::CheckServerKey(m_settings.serverXorKey);
    if (!usable.Ok())
        engine::Log::Error("Failed to configure the cloud copy: {}; nothing will be synced",
                           usable.ErrorMessage());
    m_keyUsable = usable.Ok();
    return m_keyUsable;
}

// [SECTION] Timed upload

void CloudExchange::ResumeUploads() {
    m_uploadsHeld = false;
    m_timedUploadRunning = true;
}

void CloudExchange::AfterWrite(bool serverSave, float now, std::int64_t frame) {
    if (!m_uploadsHeld && (serverSave || now - m_lastUploadTime >= kUploadInterval))
        RequestUpload(frame);
}

void CloudExchange::Tick(float now, std::int64_t frame) {
    if (m_timedUploadRunning && m_isDirty && !m_uploadsHeld && now - m_lastUploadTime >= kUploadInterval) {
        RequestUpload(frame);
        m_lastUploadTime = now;
    }
}

void CloudExchange::RequestUpload(std::int64_t frame) {
    if (m_state != CloudState::Idle || m_request) {
        engine::Log::Debug("Save to server is already in progress, skipping this call.");
        return;
    }
    if (!Usable())
        return;
    Schedule(CloudState::UploadScheduled, frame);
}

void CloudExchange::Schedule(CloudState state, std::int64_t frame) {
    m_state = state;
    m_scheduledFrame = frame;
}

CloudExchange::Due CloudExchange::TakeDue(std::int64_t frame) const {
    if (frame <= m_scheduledFrame)
        return Due::None;
    if (m_state == CloudState::FetchScheduled)
        return Due::Fetch;
    if (m_state == CloudState::UploadScheduled)
        return Due::Upload;
    return Due::None;
}

// [SECTION] Fetch

CloudExchange::FetchStart CloudExchange::RequestFetch(std::vector<MergeCallback> callbacks,
                                                      std::int64_t frame) {
    m_uploadsHeld = true;
    if (!Usable())
        return FetchStart::Unusable;
    const bool busy = (m_state != CloudState::Idle && m_state != CloudState::AwaitingChoice) || m_request;
    if (busy) {
        // A fetch asked for while another request runs keeps its callbacks until it runs itself.
        for (MergeCallback& callback : callbacks)
            m_queuedCallbacks.push_back(std::move(callback));
        m_fetchQueued = true;
        return FetchStart::Queued;
    }
    m_fetchCallbacks = std::move(callbacks);
    Schedule(CloudState::FetchScheduled, frame);
    return FetchStart::Scheduled;
}

std::optional<std::vector<CloudExchange::MergeCallback>> CloudExchange::TakeQueuedFetch() {
    if (!std::exchange(m_fetchQueued, false))
        return std::nullopt;
    std::vector<MergeCallback> callbacks = std::exchange(m_queuedCallbacks, {});
    if (m_state == CloudState::AwaitingChoice) {
        if (!callbacks.empty())
            engine::Log::Info("A fetch asked for during the open save choice is dropped with its callback");
        return std::nullopt;
    }
    return callbacks;
}

void CloudExchange::SendFetch(const SaveDictionary& dictionary, engine::HttpClient::Callback onReply) {
    m_state = CloudState::Fetching;
    m_request = m_http->Get(Url(cloud::kFetchPath), FetchParams(dictionary), std::move(onReply));
}

CloudExchange::FetchReply CloudExchange::EndFetch(const engine::HttpResponse& response) {
    m_request = {};
    m_state = CloudState::Idle;
    if (!response.Succeeded())
        return Failed("Error: " + response.error);
    const nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    if (!reply.is_object())
        return Failed("Error: the reply is not a JSON object");
    auto status = reply.find("status");
    if (status == reply.end() || !status->is_number_integer() || status->get<std::int64_t>() != 0)
        return Failed(ReplyMessage(reply));
    auto data = reply.find("data");
    if (data == reply.end() || !data->is_string())
        return Failed("Error: the reply carries no data");
    auto text = cloud::XorDecrypt(data->get<std::string>(), m_settings.serverXorKey);
    if (!text.Ok())
        return Failed("Error: the cloud copy cannot be unmasked: " + text.ErrorMessage());
    if (text.Value().empty())
        return {FetchReply::Kind::Empty, {}, {}};
    SaveDictionary copy = SaveDictionary::parse(text.Value(), nullptr, false);
    if (!copy.is_object())
        return Failed("Error: the cloud copy is not a JSON object");
    return {FetchReply::Kind::Copy, {}, std::move(copy)};
}

void CloudExchange::EndChoice() {
    if (m_state == CloudState::AwaitingChoice)
        m_state = CloudState::Idle;
    m_stateAfterDelete = CloudState::Idle;
}

// [SECTION] Upload

engine::Result<bool> CloudExchange::SendUpload(const SaveDictionary& dictionary,
                                               engine::HttpClient::Callback onReply) {
    m_isDirty = false;
    if (!IsBound(dictionary)) {
        engine::Log::Debug("id_platform and id_str not set, using default values will not save to server");
        m_state = CloudState::Idle;
        return false;
    }
    const SaveDictionary body{{kDeviceUuidKey, m_settings.deviceUuid},
                              {kIdPlatformKey, dictionary[kIdPlatformKey]},
                              {kIdStrKey, dictionary[kIdStrKey]},
                              {"data", dictionary}};
    auto payload = cloud::XorEncrypt(body.dump(-1, ' ', false, SaveDictionary::error_handler_t::replace),
                                     m_settings.serverXorKey);
    if (!payload.Ok())
        return engine::Error{"Error: " + payload.ErrorMessage()};
    engine::HttpParams params = CommonParams();
    params.emplace_back("payload", std::move(payload).Value());
    params.emplace_back("sign", cloud::GenerateSign(params, m_settings.serverXorKey));
    m_state = CloudState::Uploading;
    m_request = m_http->PostForm(Url(cloud::kUploadPath), params, std::move(onReply));
    return true;
}

CloudExchange::UploadReply CloudExchange::EndUpload(const engine::HttpResponse& response, float now) {
    m_request = {};
    if (!response.Succeeded()) {
        AbandonUpload();
        return {false, "Error: " + response.error, std::nullopt};
    }
    const nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    if (!reply.is_object()) {
        AbandonUpload();
        return {false, "Error: the reply is not a JSON object", std::nullopt};
    }
    auto status = reply.find("status");
    const bool hasStatus = status != reply.end() && status->is_number_integer();
    if (hasStatus && status->get<std::int64_t>() == 0) {
        m_lastUploadTime = now;
        m_state = CloudState::Idle;
        return {true, {}, std::nullopt};
    }
    AbandonUpload();
    return {false, ReplyMessage(reply), hasStatus ? status->get<std::int64_t>() : std::int64_t{-1}};
}

void CloudExchange::AbandonUpload() {
    m_state = CloudState::Idle;
    m_isDirty = true;
}

// [SECTION] Delete

bool CloudExchange::SendDelete(const SaveDictionary& dictionary, engine::HttpClient::Callback onReply) {
    if (!Usable())
        return false;
    if (m_request || (m_state != CloudState::Idle && m_state != CloudState::AwaitingChoice)) {
        engine::Log::Warning("Failed to delete the cloud copy: another cloud request is running");
        return false;
    }
    m_stateAfterDelete = m_state;
    m_state = CloudState::Deleting;
    m_request = m_http->Get(Url(cloud::kDeletePath), FetchParams(dictionary), std::move(onReply));
    return true;
}

void CloudExchange::EndDelete() {
    m_request = {};
    m_state = std::exchange(m_stateAfterDelete, CloudState::Idle);
}

void CloudExchange::Cancel() {
    if (m_request && m_http)
        m_http->Cancel(m_request);
    m_request = {};
}

// [SECTION] Request parameters

std::int64_t CloudExchange::UnixNow() const {
    if (m_unixNow)
        return m_unixNow();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string CloudExchange::Url(std::string_view path) const {
    std::string base = m_settings.serverUrl;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + std::string(path);
}

engine::HttpParams CloudExchange::CommonParams() const {
    std::string rand = engine::crypto::NewGuid();
    std::erase(rand, '-');
    return {{"package_name", m_settings.packageName},
            {"version", m_settings.version},
            {"platform", m_settings.platform},
            {"rand", rand.substr(0, 8)},
            {"timestamp", std::to_string(UnixNow())}};
}

engine::HttpParams CloudExchange::FetchParams(const SaveDictionary& dictionary) const {
    engine::HttpParams params{{"device_uuid", m_settings.deviceUuid}};
    for (auto& p : CommonParams())
        params.push_back(std::move(p));
    auto platform = dictionary.find(kIdPlatformKey);
    auto id = dictionary.find(kIdStrKey);
    if (platform != dictionary.end() && id != dictionary.end()) {
        auto text = [](const SaveDictionary& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
        params.emplace_back(kIdPlatformKey, text(*platform));
        params.emplace_back(kIdStrKey, text(*id));
    }
    params.emplace_back("sign", cloud::GenerateSign(params, m_settings.serverXorKey));
    return params;
}

} // namespace game
