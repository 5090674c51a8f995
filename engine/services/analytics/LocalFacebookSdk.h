#pragma once

#include "engine/services/analytics/IFacebookSdk.h"
#include "engine/services/analytics/JsonLineFile.h"
#include "engine/services/analytics/StartupDelay.h"

#include <filesystem>
#include <vector>

namespace engine {

class Settings;

/// How the local app-events SDK behaves.
struct LocalFacebookConfig {
    /// Seconds of realtime initialisation takes.
    double startDelaySeconds = 1.0;
    /// When false, initialisation completes without the SDK becoming ready.
    bool initSucceeds = true;

    /// Reads "analytics.facebook.startDelaySeconds" and "analytics.facebook.initSucceeds".
    [[nodiscard]] static LocalFacebookConfig From(const Settings& settings);
};

/// The app-events SDK without a vendor behind it: each app event and each activation becomes one JSON line
/// of "analytics/facebook.jsonl" in the data folder. Initialisation completes after the configured delay,
/// measured on the realtime the owner passes to Tick. Events sent before it are refused.
class LocalFacebookSdk final : public IFacebookSdk {
public:
    static constexpr const char* kFileName = "analytics/facebook.jsonl";

    LocalFacebookSdk(LocalFacebookConfig config, std::filesystem::path file);

    [[nodiscard]] bool IsInitialized() const override { return m_initialized; }
    void Init(std::function<void()> onInit, std::function<void(bool)> onHideGame) override;
    [[nodiscard]] bool IsLoggedIn() const override { return false; }
    void ActivateApp() override;
    Status LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                       const std::optional<AnalyticsParams>& parameters) override;

    /// Completes initialisation once its delay has passed; call once per frame on the main thread.
    void Tick(double realtimeSeconds);

private:
    LocalFacebookConfig m_config;
    JsonLineFile m_file;
    StartupDelay m_delay;
    std::vector<std::function<void()>> m_waiting;
    bool m_initialized = false;
};

} // namespace engine
