/*
 * Answers dependency checks after a start-up wait and appends events and user properties to a file
 * of JSON lines. CheckAndFixDependencies queues a callback and begins the wait; Tick later empties
 * the queue and answers it, so a callback never runs inside the call that asked. Writing goes
 * straight to the file and does not depend on the check's outcome.
 */
#include "engine/services/analytics/LocalFirebaseAnalytics.h"

#include "engine/platform/Settings.h"

namespace engine {

LocalFirebaseConfig LocalFirebaseConfig::From(const Settings& settings) {
    LocalFirebaseConfig config;
    config.startDelaySeconds =
        settings.GetDouble("analytics.firebase.startDelaySeconds", config.startDelaySeconds);
    config.available = settings.GetBool("analytics.firebase.available", config.available);
    return config;
}

LocalFirebaseAnalytics::LocalFirebaseAnalytics(LocalFirebaseConfig config, std::filesystem::path file)
    : m_config(config), m_file(std::move(file)), m_delay(config.startDelaySeconds) {}

void LocalFirebaseAnalytics::CheckAndFixDependencies(CheckCallback done) {
    if (!done)
        return;
    m_waiting.push_back(std::move(done));
    // Begin acts only on an idle wait, so a second request neither restarts nor lengthens the
    // first one.
    m_delay.Begin();
}

void LocalFirebaseAnalytics::Tick(double realtimeSeconds) {
    // A check requested after the first one has completed answers on the next tick.
    const bool justOver = m_delay.Tick(realtimeSeconds);
    if (!justOver && !(m_delay.IsOver() && !m_waiting.empty()))
        return;
    const DependencyStatus status =
        m_config.available ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    // The queue is moved out before the callbacks run, so a callback may request another check: it
    // lands in the emptied m_waiting instead of growing the vector being walked.
    std::vector<CheckCallback> waiting = std::move(m_waiting);
    m_waiting.clear();
    for (CheckCallback& done : waiting)
        done(status);
}

Status LocalFirebaseAnalytics::LogEvent(std::string_view name,
                                        const std::vector<FirebaseParameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Assignment by key means a repeated parameter name keeps its last value; an empty list still
    // writes an empty object.
    for (const FirebaseParameter& parameter : parameters)
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    return m_file.Append({{"time", JsonLineFile::WallClock()},
                          {"kind", "event"},
                          {"name", std::string(name)},
                          {"params", std::move(params)}});
}

Status LocalFirebaseAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    return m_file.Append({{"time", JsonLineFile::WallClock()},
                          {"kind", "user_property"},
                          {"name", std::string(name)},
                          {"value", std::string(value)}});
}

} // namespace engine
