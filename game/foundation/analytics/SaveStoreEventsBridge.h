#pragma once

#include "engine/services/analytics/AnalyticsValue.h"
#include "game/foundation/SaveStoreHooks.h"

#include <map>
#include <string>

namespace game {

/// The save store's analytics events, passed to the analytics hub (or straight to the analytics wrapper
/// before the hub exists, so early failures are still reported).
class SaveStoreEventsBridge final : public IAnalyticsEvents {
public:
    void LogEvent(const std::string& name, const std::map<std::string, nlohmann::json>& parameters) override;

    /// JSON values as analytics values: integers as 64-bit integers, numbers as doubles, text and booleans as
    /// they are, anything else as its JSON text.
    [[nodiscard]] static engine::AnalyticsParams
    ToParams(const std::map<std::string, nlohmann::json>& parameters);
};

} // namespace game
