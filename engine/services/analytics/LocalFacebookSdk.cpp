/*
 * Records app events as JSON lines once a simulated start-up has finished. Init queues its
 * callback and begins the delay; Tick later settles the initialised flag and runs the queue. Until
 * that flag is true, LogAppEvent returns an error and ActivateApp does nothing.
 */
#include "engine/services/analytics/LocalFacebookSdk.h"

#include "engine/platform/Settings.h"

#include <fmt/format.h>

namespace engine {

LocalFacebookConfig LocalFacebookConfig::From(const Settings& settings) {
    LocalFacebookConfig config;
    config.startDelaySeconds =
        settings.GetDouble("analytics.facebook.startDelaySeconds", config.startDelaySeconds);
    config.initSucceeds = settings.GetBool("analytics.facebook.initSucceeds", config.initSucceeds);
    return config;
}

LocalFacebookSdk::LocalFacebookSdk(LocalFacebookConfig config, std::filesystem::path file)
    : m_config(config), m_file(std::move(file)), m_delay(config.startDelaySeconds) {}

void LocalFacebookSdk::Init(std::function<void()> onInit, std::function<void(bool)>) {
    if (onInit)
        m_waiting.push_back(std::move(onInit));
    m_delay.Begin();
}

void LocalFacebookSdk::Tick(double realtimeSeconds) {
    const bool justOver = m_delay.Tick(realtimeSeconds);
    // The second condition serves an Init made after the delay was already over: its callback runs
    // at the next Tick.
    if (!justOver && !(m_delay.IsOver() && !m_waiting.empty()))
        return;
    // Set before the callbacks run, since they read IsInitialized for the result.
    m_initialized = m_config.initSucceeds;
    // The queue is moved out first, so a callback that calls Init adds to a fresh queue and does
    // not disturb this loop.
    std::vector<std::function<void()>> waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& done : waiting)
        done();
}

void LocalFacebookSdk::ActivateApp() {
    if (m_initialized)
        (void)m_file.Append({{"time", JsonLineFile::WallClock()}, {"kind", "activate_app"}});
}

Status LocalFacebookSdk::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                                     const std::optional<AnalyticsParams>& parameters) {
    if (!m_initialized)
        return Error{fmt::format("Failed to send app event '{}': the SDK is not initialised", name)};
    nlohmann::ordered_json line = {
        {"time", JsonLineFile::WallClock()}, {"kind", "app_event"}, {"name", std::string(name)}};
    // Without a value the key is left out, whereas "params" is always written, as null when none
    // were given.
    if (valueToSum)
        line["valueToSum"] = *valueToSum;
    line["params"] = parameters ? parameters->ToJson() : nlohmann::ordered_json(nullptr);
    return m_file.Append(line);
}

} // namespace engine
