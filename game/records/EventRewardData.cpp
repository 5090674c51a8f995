/*
 * Converts reward bundles between records and JSON, from a whole text down to the single item.
 * ParseList turns the text into JSON, ListFromJson walks the array, FromJson reads one record and
 * ReadRewardItems reads its items. An error at any of these steps ends the whole read, and the
 * array steps add an index to the message on the way up.
 */
#include "game/records/EventRewardData.h"

#include "game/records/JsonFields.h"

#include <fmt/format.h>

namespace game {

using Json = nlohmann::ordered_json;

engine::Status ReadRewardItems(const Json& object, std::string_view key, std::vector<GameRewardData>& out) {
    // Items gather in a local list and reach the output at the end, so a bad item leaves the
    // caller's list as it was. An absent or null key replaces the caller's list with an empty one,
    // unlike the integer and text readers, which leave their target alone.
    std::vector<GameRewardData> items;
    const Json* json = jsonfields::Find(object, key);
    if (json != nullptr && !json->is_null()) {
        if (!json->is_array())
            return engine::Error{fmt::format("\"{}\" is not an array", key)};
        for (std::size_t i = 0; i < json->size(); ++i) {
            auto item = GameRewardData::FromJson((*json)[i]);
            if (!item)
                return engine::Error{fmt::format("reward item {}: {}", i, item.ErrorMessage())};
            items.push_back(item.Value());
        }
    }
    out = std::move(items);
    return engine::Status::Success();
}

Json EventRewardData::ToJson() const {
    Json json = Json::object();
    json["Origin"] = Origin;
    json["Level"] = Level;
    json["StarNeed"] = StarNeed;
    json["RewardId"] = RewardId;
    Json items = Json::array();
    for (const GameRewardData& item : Rewards)
        items.push_back(item.ToJson());
    json["Rewards"] = std::move(items);
    return json;
}

engine::Result<EventRewardData> EventRewardData::FromJson(const Json& json) {
    if (!json.is_object())
        return engine::Error{"a reward record is not an object"};
    EventRewardData record;
    // The reads run in the order listed, and they run even when an earlier one fails; the first
    // failure in that order is the one returned.
    const engine::Status read = jsonfields::FirstFailure({
        jsonfields::ReadString(json, "Origin", record.Origin),
        jsonfields::ReadInt(json, "Level", record.Level),
        jsonfields::ReadInt(json, "StarNeed", record.StarNeed),
        jsonfields::ReadInt(json, "RewardId", record.RewardId),
        ReadRewardItems(json, "Rewards", record.Rewards),
    });
    if (!read)
        return engine::Error{read.ErrorMessage()};
    return record;
}

engine::Result<std::vector<EventRewardData>> EventRewardData::ListFromJson(const Json& json) {
    if (!json.is_array())
        return engine::Error{"the reward list is not an array"};
    std::vector<EventRewardData> records;
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto record = FromJson(json[i]);
        // One bad record rejects the list. Indices nest from the outside in, for example: record
        // 2: reward item 0: "Id" is not a number.
        if (!record)
            return engine::Error{fmt::format("record {}: {}", i, record.ErrorMessage())};
        records.push_back(std::move(record).Value());
    }
    return records;
}

engine::Result<std::vector<EventRewardData>> EventRewardData::ParseList(std::string_view text) {
    auto json = jsonfields::Parse(text);
    if (!json)
        return engine::Error{json.ErrorMessage()};
    return ListFromJson(json.Value());
}

} // namespace game
