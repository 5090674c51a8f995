/*
 * Turns the save store's JSON event parameters into analytics values and sends the event through
 * the hub, or through FirebaseManager while no hub exists.
 */
#include "game/foundation/analytics/SaveStoreEventsBridge.h"

#include "game/foundation/analytics/FirebaseManager.h"
#include "game/foundation/analytics/StatisticsController.h"

#include <cstdint>
#include <limits>

namespace game {

namespace {

engine::AnalyticsValue ToValue(const nlohmann::json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>();
    // Unsigned comes before the integer test because the JSON library counts unsigned numbers as
    // integers too. Values over the signed limit are clamped: 9223372036854775808 becomes
    // 9223372036854775807 and doesn't turn negative.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return static_cast<std::int64_t>(number > kMax ? kMax : number);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float())
        return value.get<double>();
    // Null, arrays and objects end here, so null is sent as the text "null".
    return value.dump();
}

} // namespace

engine::AnalyticsParams
SaveStoreEventsBridge::ToParams(const std::map<std::string, nlohmann::json>& parameters) {
    engine::AnalyticsParams params;
    for (const auto& [key, value] : parameters)
        params.Set(key, ToValue(value));
    return params;
}

void SaveStoreEventsBridge::LogEvent(const std::string& name,
                                     const std::map<std::string, nlohmann::json>& parameters) {
    if (StatisticsController* hub = StatisticsController::Instance())
        hub->LogEvent(name, ToParams(parameters));
    else
        FirebaseManager::LogEvent(name, ToParams(parameters));
}

} // namespace game
