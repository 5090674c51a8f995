#pragma once

#include "engine/services/analytics/ITikTokSdk.h"
#include "engine/services/analytics/JsonLineFile.h"
#include "engine/services/analytics/StartupDelay.h"

#include <filesystem>
#include <vector>

namespace engine {

class Settings;

/// How the local business-events SDK behaves.
struct LocalTikTokConfig {
    /// Seconds of realtime initialisation takes.
    double startDelaySeconds = 0.5;
    /// When false, initialisation fails with the message "local init refused".
    bool initSucceeds = true;

    /// Reads "analytics.tiktok.startDelaySeconds" and "analytics.tiktok.initSucceeds".
    [[nodiscard]] static LocalTikTokConfig From(const Settings& settings);
};

/// The business-events SDK without a vendor behind it: each event becomes one JSON line of
/// "analytics/tiktok.jsonl" in the data folder. Initialisation completes after the configured delay,
/// measured on the realtime the owner passes to Tick; events are written whether or not it succeeded.
class LocalTikTokSdk final : public ITikTokSdk {
public:
    static constexpr const char* kFileName = "analytics/tiktok.jsonl";

    LocalTikTokSdk(LocalTikTokConfig config, std::filesystem::path file);

    void Init(std::string_view appId, InitCallback done) override;
    Status LogEvent(std::string_view name, const std::optional<AnalyticsParams>& parameters) override;

    /// Completes initialisation once its delay has passed; call once per frame on the main thread.
    void Tick(double realtimeSeconds);

private:
    LocalTikTokConfig m_config;
    JsonLineFile m_file;
    StartupDelay m_delay;
    std::vector<InitCallback> m_waiting;
    bool m_appIdMissing = false;
};

} // namespace engine
