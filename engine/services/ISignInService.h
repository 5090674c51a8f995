#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

/// The player's platform account sign-in, as the game sees it. Main thread only.
class ISignInService {
public:
    using CallbackId = std::uint32_t;

    virtual ~ISignInService() = default;

    /// True while the player is signed in.
    [[nodiscard]] virtual bool IsAuthenticated() const = 0;
    /// The signed-in player's id; empty when not signed in.
    [[nodiscard]] virtual std::string UserId() const = 0;
    /// Adds a callback run once each time a sign-in attempt completes, successful or not.
    virtual CallbackId AddAuthCallback(std::function<void()> callback) = 0;
    virtual void RemoveAuthCallback(CallbackId id) = 0;
    /// Starts a sign-in attempt (nothing when one is running).
    virtual void SignIn() = 0;
    /// Whether this run is kept signed out on purpose by its settings (no attempt will ever succeed).
    [[nodiscard]] virtual bool SignedOutByChoice() const { return false; }
};

} // namespace engine
