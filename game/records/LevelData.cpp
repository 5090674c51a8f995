/*
 * Converts level records to and from JSON and checks the balls of a loaded level. Reading goes
 * from the list to a level, then to its groups and their balls, and one fault anywhere rejects the
 * whole list. CheckBallNumbers is a separate step: FromJson does not call it, so a level can read
 * without error and still hold ball numbers or spots that the check refuses. GetBillardSequence
 * flattens the goal groups into one list.
 */
#include "game/records/LevelData.h"

#include "game/records/JsonFields.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// An absent list is written as null and an empty one as an empty array, so the two stay distinct
// in the JSON.
Json GroupsToJson(const std::optional<std::vector<BillardGroupData>>& groups) {
    if (!groups)
        return nullptr;
    Json array = Json::array();
    for (const BillardGroupData& group : *groups)
        array.push_back(group.ToJson());
    return array;
}

engine::Status ReadGroups(const Json& json, std::string_view key,
                          std::optional<std::vector<BillardGroupData>>& out) {
    const Json* value = jsonfields::Find(json, key);
    // A missing or null key is no error and leaves the target as it is, which in FromJson means
    // the default of a fresh level.
    if (value == nullptr || value->is_null())
        return {};
    if (!value->is_array())
        return engine::Error{fmt::format("\"{}\" is not an array", key)};
    // The groups are collected locally and moved out at the end, so a fault in a later group does
    // not leave a partial list in the target.
    std::vector<BillardGroupData> groups;
    for (std::size_t i = 0; i < value->size(); ++i) {
        auto group = BillardGroupData::FromJson((*value)[i]);
        // The key, the group index and the ball index build up in one message, for example:
        // "GoalGroupDatas" group 0: ball 2: "number" is not a number.
        if (!group)
            return engine::Error{fmt::format("\"{}\" group {}: {}", key, i, group.ErrorMessage())};
        groups.push_back(std::move(group).Value());
    }
    out = std::move(groups);
    return {};
}

// The cue ball is optional: missing or null is accepted, but a ball that is present must read
// without error.
engine::Status ReadCueBall(const Json& json, std::optional<BillardInitData>& out) {
    const Json* value = jsonfields::Find(json, "CueBillardData");
    if (value == nullptr || value->is_null())
        return {};
    auto ball = BillardInitData::FromJson(*value);
    if (!ball)
        return engine::Error{fmt::format("\"CueBillardData\": {}", ball.ErrorMessage())};
    out = std::move(ball).Value();
    return {};
}

// A ball stands on the table plane: its spot is three finite numbers with height 0.
engine::Status CheckSpot(const BillardInitData& ball, std::string_view where) {
    // Reading allows a ball without a position, so its absence has to be caught here before the
    // optional is opened.
    if (!ball.positionArray)
        return engine::Error{fmt::format("{} has no position (needs x, 0, z)", where)};
    const std::vector<float>& p = *ball.positionArray;
    const bool finite = std::all_of(p.begin(), p.end(), [](float v) { return std::isfinite(v); });
    // The size is tested first, which keeps p[1] from being read in a list that is too short. An
    // empty list passes the finite test, as there is nothing in it to fail, and is refused by its
    // size. The position [1, 0.5, 2] is refused for its height.
    if (p.size() != 3 || !finite || p[1] != 0.0f)
        return engine::Error{fmt::format("{} has position [{}] (needs x, 0, z)", where, fmt::join(p, ", "))};
    return engine::Status::Success();
}

} // namespace

// Joins the goal groups in stored order and keeps the order of balls within each group: groups of
// 2 and 3 balls give 5 entries, the second group starting at index 2. Obstacle groups and the cue
// ball are left out. No goal list gives no sequence, while an empty goal list gives an empty one.
std::optional<std::vector<BillardInitData>> LevelData::GetBillardSequence() const {
    if (!m_goalGroupDatas)
        return std::nullopt;
    std::vector<BillardInitData> sequence;
    for (const BillardGroupData& group : *m_goalGroupDatas)
        sequence.insert(sequence.end(), group.initDatas.begin(), group.initDatas.end());
    return sequence;
}

Json LevelData::ToJson() const {
    Json json = Json::object();
    json["Id"] = m_id;
    json["TableId"] = m_tableId;
    json["TableSkin"] = m_tableSkin;
    json["GameMode"] = m_gameMode;
    json["LevelType"] = m_levelType;
    json["CueNumber"] = m_cueNumber;
    json["GoalType"] = m_goalType;
    json["FirstGoalPocketId"] = m_firstGoalPocketId;
    // Written from the method rather than a stored field, so it follows the current first goal
    // pocket id.
    json["NeedGoalPocket"] = NeedGoalPocket();
    json["CueBillardData"] = m_cueBillardData ? m_cueBillardData->ToJson() : Json(nullptr);
    json["GoalDependCueNumber"] = m_goalDependCueNumber;
    json["GoalGroupDatas"] = GroupsToJson(m_goalGroupDatas);
    json["ObstacleDependCueNumber"] = m_obstacleDependCueNumber;
    json["ObstacleGroupDatas"] = GroupsToJson(m_obstacleGroupDatas);
    return json;
}

engine::Result<LevelData> LevelData::FromJson(const Json& json) {
    if (!json.is_object())
        return engine::Error{"a level is not an object"};
    LevelData level;
    // "NeedGoalPocket" follows from "FirstGoalPocketId" and is never read back.
    const engine::Status read = jsonfields::FirstFailure({
        jsonfields::ReadInt(json, "Id", level.m_id),
        jsonfields::ReadInt(json, "TableId", level.m_tableId),
        jsonfields::ReadInt(json, "TableSkin", level.m_tableSkin),
        jsonfields::ReadInt(json, "GameMode", level.m_gameMode),
        jsonfields::ReadInt(json, "LevelType", level.m_levelType),
        jsonfields::ReadInt(json, "CueNumber", level.m_cueNumber),
        jsonfields::ReadInt(json, "GoalType", level.m_goalType),
        jsonfields::ReadInt(json, "FirstGoalPocketId", level.m_firstGoalPocketId),
        ReadCueBall(json, level.m_cueBillardData),
        jsonfields::ReadBool(json, "GoalDependCueNumber", level.m_goalDependCueNumber),
        ReadGroups(json, "GoalGroupDatas", level.m_goalGroupDatas),
        jsonfields::ReadBool(json, "ObstacleDependCueNumber", level.m_obstacleDependCueNumber),
        ReadGroups(json, "ObstacleGroupDatas", level.m_obstacleGroupDatas),
    });
    // The reads above have all run by now; the message belongs to the first that failed in list
    // order.
    if (!read)
        return engine::Error{read.ErrorMessage()};
    return level;
}

engine::Result<std::vector<LevelData>> LevelData::ListFromJson(const Json& json) {
    if (!json.is_array())
        return engine::Error{"the level list is not an array"};
    std::vector<LevelData> levels;
    levels.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto level = FromJson(json[i]);
        // The index is the place in the array, counted from 0, and not the level's own id.
        if (!level)
            return engine::Error{fmt::format("record {}: {}", i, level.ErrorMessage())};
        levels.push_back(std::move(level).Value());
    }
    return levels;
}

Json LevelData::ListToJson(const std::vector<LevelData>& levels) {
    Json array = Json::array();
    for (const LevelData& level : levels)
        array.push_back(level.ToJson());
    return array;
}

// Stops at the first bad ball, looking at the cue ball, then the goal groups, then the obstacle
// groups. Parts that are absent pass.
engine::Status LevelData::CheckBallNumbers() const {
    // The number is tested before the spot, so a ball with both faults is reported for its number.
    // The upper bound is exclusive, which is why the message shows the count less one.
    auto check = [](const BillardInitData& ball, std::string_view where,
                    std::int32_t least) -> engine::Status {
        if (ball.number < least || ball.number >= kBallNumberCount)
            return engine::Error{fmt::format("{} has ball number {} (allowed {}..{})", where, ball.number,
                                             least, kBallNumberCount - 1)};
        return CheckSpot(ball, where);
    };
    if (m_cueBillardData) {
        // The lower bound of 0 lets the cue ball carry number 0; balls in groups start at 1, so a
        // 0 among them is refused.
        if (engine::Status status = check(*m_cueBillardData, "the cue ball", 0); !status)
            return status;
    }
    auto checkGroups = [&](const std::optional<std::vector<BillardGroupData>>& groups,
                           std::string_view kind) -> engine::Status {
        if (!groups)
            return engine::Status::Success();
        for (std::size_t g = 0; g < groups->size(); ++g) {
            const auto& balls = (*groups)[g].initDatas;
            // Both indices in the message are list positions counted from 0, as in: ball 0 of goal
            // group 1.
            for (std::size_t b = 0; b < balls.size(); ++b)
                if (engine::Status status =
                        check(balls[b], fmt::format("ball {} of {} group {}", b, kind, g), 1);
                    !status)
                    return status;
        }
        return engine::Status::Success();
    };
    if (engine::Status status = checkGroups(m_goalGroupDatas, "goal"); !status)
        return status;
    return checkGroups(m_obstacleGroupDatas, "obstacle");
}

} // namespace game
