/*
 * Converts one ball between its record form and JSON. An absent coordinate array is written as
 * null, and null reads back as absent, while an empty array stays an empty array. Reading checks
 * types only; the count of coordinates is not checked here.
 */
#include "game/records/BillardInitData.h"

#include "game/records/JsonFields.h"

namespace game {
namespace {

nlohmann::ordered_json FloatsToJson(const std::optional<std::vector<float>>& values) {
    if (!values)
        return nullptr;
    auto array = nlohmann::ordered_json::array();
    for (float v : *values)
        array.push_back(v);
    return array;
}

} // namespace

nlohmann::ordered_json BillardInitData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["number"] = number;
    json["positionArray"] = FloatsToJson(positionArray);
    json["targetArray"] = FloatsToJson(targetArray);
    return json;
}

engine::Result<BillardInitData> BillardInitData::FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return engine::Error{"a ball is not an object"};
    BillardInitData ball;
    // The braced list runs the three reads in order before the loop starts, so later fields are
    // read even after an earlier one failed. The first failure in list order is the one returned.
    for (const engine::Status& status : {jsonfields::ReadInt(json, "number", ball.number),
                                         jsonfields::ReadFloats(json, "positionArray", ball.positionArray),
                                         jsonfields::ReadFloats(json, "targetArray", ball.targetArray)})
        if (!status)
            return engine::Error{status.ErrorMessage()};
    return ball;
}

} // namespace game
