#pragma once

#include "engine/services/ISignInService.h"

#include <map>
#include <string>

namespace engine {

class Settings;

/// How the local sign-in behaves: a configured player id, signed in after a delay, or never.
struct LocalSignInConfig {
    /// The id of the signed-in player; an empty id makes every attempt fail.
    std::string playerId = "local-player";
    /// Seconds of realtime from the start of an attempt until it completes.
    double delaySeconds = 0.5;
    /// When false, every attempt completes without signing in.
    bool signInSucceeds = true;

    /// Reads "signIn.playerId", "signIn.delaySeconds" and "signIn.mode" ("delayed" or "never").
    [[nodiscard]] static LocalSignInConfig From(const Settings& settings);
};

/// A sign-in service without a platform behind it: attempts complete after the configured delay, measured
/// on the realtime clock the owner passes to Tick.
class LocalSignInService final : public ISignInService {
public:
    explicit LocalSignInService(LocalSignInConfig config = {});

    [[nodiscard]] bool IsAuthenticated() const override { return m_authenticated; }
    [[nodiscard]] std::string UserId() const override {
        return m_authenticated ? m_config.playerId : std::string();
    }
    CallbackId AddAuthCallback(std::function<void()> callback) override;
    void RemoveAuthCallback(CallbackId id) override;
    void SignIn() override;

    /// Advances the running attempt; completes it once the delay has passed. Call once per frame.
    void Tick(double realtimeSeconds);

    [[nodiscard]] bool AttemptRunning() const { return m_attemptRunning; }
    /// The settings keep this run signed out on purpose ("signIn.mode" "never").
    [[nodiscard]] bool SignedOutByChoice() const override { return !m_config.signInSucceeds; }

private:
    void Complete();

    LocalSignInConfig m_config;
    std::map<CallbackId, std::function<void()>> m_callbacks;
    CallbackId m_nextId = 1;
    bool m_authenticated = false;
    bool m_attemptRunning = false;
    bool m_attemptStartPending = false;
    double m_attemptStart = 0.0;
};

} // namespace engine
