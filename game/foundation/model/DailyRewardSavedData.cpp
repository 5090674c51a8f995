/*
 * Converts the daily-reward state to JSON text and back, reporting bad input as an error result
 * instead of throwing. Reading fails as a whole, so a caller never gets a half-filled state.
 */
#include "game/foundation/model/DailyRewardSavedData.h"

#include "game/foundation/model/ModelValues.h"

#include <nlohmann/json.hpp>

namespace game {

std::string DailyRewardSavedData::ToJson() const {
    // The ordered type writes members as inserted; plain json would sort AimTime before Index.
    nlohmann::ordered_json json;
    json["Index"] = Index;
    json["AimTime"] = AimTime;
    return json.dump();
}

engine::Result<DailyRewardSavedData> DailyRewardSavedData::FromJson(std::string_view text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return engine::Error{"bad JSON"};
    if (!json.is_object())
        return engine::Error{"not a JSON object"};
    DailyRewardSavedData data;
    if (auto index = json.find("Index"); index != json.end()) {
        const auto value = model_values::WholeNumber<std::int32_t>(*index);
        // Only an absent member falls back to 0; one that is present as null, 1.5 or a text is an
        // error.
        if (!value)
            return engine::Error{"\"Index\" is not a 32-bit integer"};
        data.Index = *value;
    }
    if (auto aimTime = json.find("AimTime"); aimTime != json.end()) {
        const auto value = model_values::WholeNumber<std::int64_t>(*aimTime);
        if (!value)
            return engine::Error{"\"AimTime\" is not a 64-bit integer"};
        data.AimTime = *value;
    }
    return data;
}

} // namespace game
