/*
 * Groups Normal levels by the JSON text of their records, so that equal texts reveal repeated
 * levels. Update polls the switches and starts CheckSame as a coroutine, which walks the level ids
 * upward, files each text under the ids that share it and, at the end, writes out the groups of
 * two or more. MapData supplies both the comparison key and the printed layout, told apart by the
 * shot count alone.
 */
#include "apps/levelc/authoring/LevelDiffCaculator.h"

#include "game/foundation/DataBase.h"
#include "game/records/DataSplitUtils.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <fmt/format.h>

#include <algorithm>

namespace levelc {
namespace {

using Dic = std::vector<std::pair<std::string, std::vector<std::int32_t>>>;

void File(Dic& dic, std::string text, std::int32_t id) {
    // A linear search keeps the texts in the order they were first met. Levels 1, 2 and 3 with
    // texts A, B, A end up as A: 1, 3 and B: 2.
    for (auto& [key, ids] : dic)
        if (key == text) {
            ids.push_back(id);
            return;
        }
    dic.push_back({std::move(text), {id}});
}

} // namespace

nlohmann::ordered_json LevelDiffCaculator::MapData(const game::LevelData& level, bool withCueNumber) {
    // The nested parts are copied from the record's own JSON. The const [] adds no missing key, so
    // ToJson must have written all three that are read below.
    const nlohmann::ordered_json record = level.ToJson();
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["tableId"] = level.TableId();
    map["tableSkin"] = level.TableSkin();
    map["gameMode"] = static_cast<std::int32_t>(level.GameMode());
    map["levelType"] = static_cast<std::int32_t>(level.LevelType());
    if (withCueNumber)
        map["cueNumber"] = level.CueNumber();
    map["goalType"] = static_cast<std::int32_t>(level.GoalType());
    map["firstGoalPocketId"] = level.FirstGoalPocketId();
    map["cueBillardData"] = record["CueBillardData"];
    map["goalDependCueNumber"] = level.GoalDependCueNumber();
    map["goalGroupDatas"] = record["GoalGroupDatas"];
    map["obstacleDependCueNumber"] = level.ObstacleDependCueNumber();
    map["obstacleGroupDatas"] = record["ObstacleGroupDatas"];
    return map;
}

nlohmann::ordered_json LevelDiffCaculator::LoadMapData(std::int32_t levelId) {
    const auto level = game::DataBase::GetNormalLevelData(levelId);
    if (!level) {
        engine::Log::Error(
            "Map data file not found: {}",
            game::DataBase::NormalGroupPath(game::DataSplitUtils::GetNormalLevelGroup(levelId)));
        return nullptr;
    }
    return MapData(*level, true);
}

void LevelDiffCaculator::Update() {
    // The switch is cleared even when a job of this kind is running, so a request made meanwhile
    // is dropped, not queued.
    if (checkLevelSame) {
        checkLevelSame = false;
        if (!loadingLevel)
            StartRoutine(CheckSame(false));
    }
    if (checkMapSame) {
        checkMapSame = false;
        if (!loadingMap)
            StartRoutine(CheckSame(true));
    }
    if (loadMapData) {
        loadMapData = false;
        engine::Log::Info("map {}: {}", mapDataId, LoadMapData(mapDataId).dump(4));
    }
}

engine::Routine LevelDiffCaculator::CheckSame(bool layouts) {
    bool& loading = layouts ? loadingMap : loadingLevel;
    Dic& dic = layouts ? mapDataDic : levelDataDic;
    const char* kind = layouts ? "map" : "level";
    loading = true;
    dic.clear();
    missingLevels.clear();
    // A levelCount of 0 or less takes every Normal level; a larger one is capped at the Normal
    // level count.
    const std::int32_t total = levelCount > 0 ? std::min(levelCount, game::DataBase::NormalLevelLength())
                                              : game::DataBase::NormalLevelLength();
    checkedLevels = 0;
    for (std::int32_t index = 0; index < total; ++index) {
        const std::int32_t id = index + 1;
        if (const auto level = game::DataBase::GetNormalLevelData(id)) {
            std::string text = layouts ? MapData(*level, false).dump() : level->ToJson().dump();
            if (dic.empty())
                engine::Log::Info("check {} same start, json {}", kind, text);
            File(dic, std::move(text), id);
        } else {
            // A level without a record would otherwise read as one shared empty text.
            missingLevels.push_back(id);
            engine::Log::Error(
                "Level {} has no record: {} is missing or unreadable", id,
                game::DataBase::NormalGroupPath(game::DataSplitUtils::GetNormalLevelGroup(id)));
        }
        checkedLevels = id;
        // Gives the frame back after levels 1, 101, 201 and so on, so a long check does not hold
        // up the engine. The log line inside appears after levels 1, 1001, 2001.
        if (index % 100 == 0) {
            if (index % 1000 == 0)
                engine::Log::Info("loading {} {}/{}", kind, id, total);
            co_await engine::WaitFrames{1};
        }
    }
    std::string lines;
    // A text with one id is no repeat and is left out. Ids 3 and 7 sharing a text give the line
    // "3,7". With no repeats the list is written empty, replacing an earlier one.
    for (const auto& [text, ids] : dic) {
        if (ids.size() < 2)
            continue;
        std::string joined;
        for (std::int32_t id : ids)
            joined += fmt::format("{}{}", joined.empty() ? "" : ",", id);
        engine::Log::Info("same {} data{} ids: {}", kind, ids.size(), joined);
        lines += joined + "\n";
    }
    const std::filesystem::path path =
        outputFolder / (layouts ? "map_same_id_list.txt" : "level_same_id_list.txt");
    std::error_code ec;
    std::filesystem::create_directories(outputFolder, ec);
    if (auto status = engine::WriteFileAtomic(path, lines); !status)
        engine::Log::Error("{}", status.ErrorMessage());
    engine::Log::Info("check {} same done, total {} different {} data", kind, dic.size(), kind);
    engine::Log::Info("check {} same done, save to {}", kind, path.string());
    // Reached after a failed write too, so the job can be started again.
    loading = false;
}

} // namespace levelc
