/*
 * Converts one reward item between its record form and JSON. A missing or null field keeps its
 * default of 0, and reading stops at the first field of a wrong type. The kind is not checked
 * against a list of known ids, so an unfamiliar one is read as it stands.
 */
#include "game/records/GameRewardData.h"

#include "game/records/JsonFields.h"

namespace game {

nlohmann::ordered_json GameRewardData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["Id"] = Id;
    json["Number"] = Number;
    return json;
}

engine::Result<GameRewardData> GameRewardData::FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return engine::Error{"a reward item is not an object"};
    GameRewardData item;
    if (auto status = jsonfields::ReadInt(json, "Id", item.Id); !status)
        return engine::Error{status.ErrorMessage()};
    if (auto status = jsonfields::ReadInt(json, "Number", item.Number); !status)
        return engine::Error{status.ErrorMessage()};
    return item;
}

} // namespace game
