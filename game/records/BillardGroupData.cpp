/*
 * Converts one ball group between its record form and JSON, handing the balls themselves to
 * BillardInitData. Reading stops at the first fault, so a caller gets either a complete group or
 * an error and no half-read list. A missing "dependNumber" keeps its default of 0, and an empty
 * ball array is accepted as a group with no balls.
 */
#include "game/records/BillardGroupData.h"

#include "game/records/JsonFields.h"

#include <fmt/format.h>

namespace game {

nlohmann::ordered_json BillardGroupData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["dependNumber"] = dependNumber;
    auto balls = nlohmann::ordered_json::array();
    for (const BillardInitData& ball : initDatas)
        balls.push_back(ball.ToJson());
    json["initDatas"] = std::move(balls);
    return json;
}

engine::Result<BillardGroupData> BillardGroupData::FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return engine::Error{"a group is not an object"};
    BillardGroupData group;
    if (auto status = jsonfields::ReadInt(json, "dependNumber", group.dependNumber); !status)
        return engine::Error{status.ErrorMessage()};
    const auto* balls = jsonfields::Find(json, "initDatas");
    // Every group is released onto the table ball by ball; a group without its ball list is unplayable.
    if (balls == nullptr || balls->is_null())
        return engine::Error{"a group has no \"initDatas\""};
    if (!balls->is_array())
        return engine::Error{"\"initDatas\" is not an array"};
    // The failing ball's index, counted from 0, goes in front of its own message, as in: ball 2:
    // "number" is not a number.
    for (std::size_t i = 0; i < balls->size(); ++i) {
        auto ball = BillardInitData::FromJson((*balls)[i]);
        if (!ball)
            return engine::Error{fmt::format("ball {}: {}", i, ball.ErrorMessage())};
        group.initDatas.push_back(std::move(ball).Value());
    }
    return group;
}

} // namespace game
