/*
 * Imitates an SDK start-up and appends events to a file of JSON lines. Init notes whether the app
 * id was empty, queues the callback and begins the wait; Tick gives one outcome to the whole queue
 * once the wait is over. LogEvent does not consult that outcome.
 */
#include "engine/services/analytics/LocalTikTokSdk.h"

#include "engine/platform/Settings.h"

namespace engine {

LocalTikTokConfig LocalTikTokConfig::From(const Settings& settings) {
    LocalTikTokConfig config;
    config.startDelaySeconds =
        settings.GetDouble("analytics.tiktok.startDelaySeconds", config.startDelaySeconds);
    config.initSucceeds = settings.GetBool("analytics.tiktok.initSucceeds", config.initSucceeds);
    return config;
}

LocalTikTokSdk::LocalTikTokSdk(LocalTikTokConfig config, std::filesystem::path file)
    : m_config(config), m_file(std::move(file)), m_delay(config.startDelaySeconds) {}

void LocalTikTokSdk::Init(std::string_view appId, InitCallback done) {
    // The latest Init decides for everyone still queued: a call with an id followed by one without
    // makes both callbacks report "no app id".
    m_appIdMissing = appId.empty();
    if (done)
        m_waiting.push_back(std::move(done));
    m_delay.Begin();
}

void LocalTikTokSdk::Tick(double realtimeSeconds) {
    const bool justOver = m_delay.Tick(realtimeSeconds);
    if (!justOver && !(m_delay.IsOver() && !m_waiting.empty()))
        return;
    std::vector<InitCallback> waiting = std::move(m_waiting);
    m_waiting.clear();
    const bool success = m_config.initSucceeds && !m_appIdMissing;
    // A missing id is named ahead of a configured refusal when both apply.
    const std::string message = success          ? "SDK init success"
                                : m_appIdMissing ? "no app id"
                                                 : "local init refused";
    for (InitCallback& done : waiting)
        done(success, message);
}

Status LocalTikTokSdk::LogEvent(std::string_view name, const std::optional<AnalyticsParams>& parameters) {
    // Absent parameters are written as JSON null, so the line keeps its "params" key.
    return m_file.Append({{"time", JsonLineFile::WallClock()},
                          {"kind", "event"},
                          {"name", std::string(name)},
                          {"params", parameters ? parameters->ToJson() : nlohmann::ordered_json(nullptr)}});
}

} // namespace engine
