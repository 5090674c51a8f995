/*
 * Simulates an account sign-in on a clock supplied by the caller. SignIn only marks an attempt as
 * running; Tick times it, and Complete sets the result and then runs the registered callbacks.
 * Without calls to Tick no attempt ever finishes.
 */
#include "engine/services/LocalSignInService.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include <vector>

namespace engine {

LocalSignInConfig LocalSignInConfig::From(const Settings& settings) {
    LocalSignInConfig config;
    config.playerId = settings.GetString("signIn.playerId", config.playerId);
    config.delaySeconds = settings.GetDouble("signIn.delaySeconds", config.delaySeconds);
    // Any mode other than "never" counts as delayed.
    config.signInSucceeds = settings.GetString("signIn.mode", "delayed") != "never";
    return config;
}

LocalSignInService::LocalSignInService(LocalSignInConfig config) : m_config(std::move(config)) {}

ISignInService::CallbackId LocalSignInService::AddAuthCallback(std::function<void()> callback) {
    const CallbackId id = m_nextId++;
    m_callbacks.emplace(id, std::move(callback));
    return id;
}

void LocalSignInService::RemoveAuthCallback(CallbackId id) {
    m_callbacks.erase(id);
}

void LocalSignInService::SignIn() {
    if (m_attemptRunning)
        return;
    m_attemptRunning = true;
    // The attempt's clock starts at the next Tick, so the delay counts from the frame it began in.
    m_attemptStartPending = true;
}

void LocalSignInService::Tick(double realtimeSeconds) {
    if (!m_attemptRunning)
        return;
    if (m_attemptStartPending) {
        m_attemptStartPending = false;
        m_attemptStart = realtimeSeconds;
    }
    // With a delay of 0.5 and a first Tick at 10.0, the attempt completes at the first Tick at or
    // past 10.5. A delay of 0 completes in that first Tick.
    if (realtimeSeconds - m_attemptStart >= m_config.delaySeconds)
        Complete();
}

void LocalSignInService::Complete() {
    // Cleared before the callbacks run, so that one of them can call SignIn again.
    m_attemptRunning = false;
    m_authenticated = m_config.signInSucceeds && !m_config.playerId.empty();
    if (!m_authenticated)
        Log::Info("Sign-in failed: no account available");
    // Callbacks may add or remove callbacks; run the ones present when the attempt completed.
    std::vector<CallbackId> ids;
    for (const auto& entry : m_callbacks)
        ids.push_back(entry.first);
    for (CallbackId id : ids)
        if (auto it = m_callbacks.find(id); it != m_callbacks.end()) {
            // The copy keeps the function alive if the callback removes itself from the map while
            // running.
            auto callback = it->second;
            callback();
        }
}

} // namespace engine
