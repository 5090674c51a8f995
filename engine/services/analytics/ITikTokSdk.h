#pragma once

#include "engine/core/Result.h"
#include "engine/services/analytics/AnalyticsValue.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The business-events SDK of the short-video network. Main thread only.
class ITikTokSdk {
public:
    using InitCallback = std::function<void(bool success, const std::string& message)>;

    virtual ~ITikTokSdk() = default;
    /// Starts initialising with the app id; the callback runs once, later, on the main thread.
    virtual void Init(std::string_view appId, InitCallback done) = 0;
    /// Sends an event, its parameters (when given) as one JSON object; an error means it is lost.
    virtual Status LogEvent(std::string_view name, const std::optional<AnalyticsParams>& parameters) = 0;
};

} // namespace engine
