#pragma once

#include "engine/core/Result.h"
#include "engine/services/analytics/AnalyticsValue.h"

#include <functional>
#include <optional>
#include <string_view>

namespace engine {

/// The social-network SDK's app events, as the game uses them. Main thread only.
class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    /// Starts initialising; onInit runs once, later, on the main thread (read IsInitialized for the result).
    /// onHideGame is told when the SDK covers the game (never, locally).
    virtual void Init(std::function<void()> onInit, std::function<void(bool)> onHideGame) = 0;
    [[nodiscard]] virtual bool IsLoggedIn() const = 0;
    /// Reports that the app came to the foreground.
    virtual void ActivateApp() = 0;
    /// Sends an app event, with a value to sum when given; an error means the event is lost.
    virtual Status LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                               const std::optional<AnalyticsParams>& parameters) = 0;
};

} // namespace engine
