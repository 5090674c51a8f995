#include "game/foundation/model/DailyRewardSavedData.h"

#include <nlohmann/json.hpp>

namespace game {

std::string DailyRewardSavedData::ToJson() const {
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
    try {
        data.Index = json.value("Index", std::int32_t{0});
        data.AimTime = json.value("AimTime", std::int64_t{0});
    } catch (const nlohmann::json::exception& e) {
        return engine::Error{e.what()};
    }
    return data;
}

} // namespace game
