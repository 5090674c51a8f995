/*
 * Takes star thresholds from JSON or from ready lists, indexes them by table and rates finished
 * runs against them. Each way of replacing the lists also rebuilds the map, because lookups read
 * the map and not the list. A star need is the table's own number plus a correction for the count
 * of goal balls, and Rate compares the shots left with it.
 */
#include "game/levels/LevelStarSetting.h"

#include "game/records/JsonFields.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <fmt/format.h>

namespace game {
namespace {

// A missing or null key succeeds and leaves `out` unset, which keeps "not given" apart from an
// empty list. Rows gather in a local vector, so a bad entry leaves `out` untouched as well.
template <typename Row, typename ReadRow>
engine::Status ReadList(const nlohmann::ordered_json& json, std::string_view key,
                        std::optional<std::vector<Row>>& out, ReadRow readRow) {
    const auto* list = jsonfields::Find(json, key);
    if (list == nullptr || list->is_null())
        return engine::Status::Success();
    if (!list->is_array())
        return engine::Error{fmt::format("\"{}\" is not an array", key)};
    std::vector<Row> rows;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& item = (*list)[i];
        Row row;
        // An entry that is not an object never reaches readRow, which may therefore look up fields
        // freely.
        const engine::Status read =
            item.is_object() ? readRow(item, row) : engine::Status(engine::Error{"not an object"});
        if (!read)
            return engine::Error{fmt::format("\"{}\" entry {}: {}", key, i, read.ErrorMessage())};
        rows.push_back(row);
    }
    out = std::move(rows);
    return engine::Status::Success();
}

} // namespace

engine::Status LevelStarSetting::ReadJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return engine::Error{"the star setting is not an object"};
    // Both lists are read into locals first, so a failure in either one leaves the asset as it
    // was.
    std::optional<std::vector<LevelStarTableStarConfig>> tables;
    std::optional<std::vector<LevelStarBallNumberFixConfig>> fixes;
    const engine::Status read = jsonfields::FirstFailure({
        ReadList(json, "tableConfigList", tables,
                 [](const nlohmann::ordered_json& item, LevelStarTableStarConfig& row) {
                     return jsonfields::FirstFailure({
                         jsonfields::ReadInt(item, "TableId", row.TableId),
                         jsonfields::ReadInt(item, "Star2Need", row.Star2Need),
                         jsonfields::ReadInt(item, "Star3Need", row.Star3Need),
                     });
                 }),
        ReadList(json, "ballNumberFixConfigList", fixes,
                 [](const nlohmann::ordered_json& item, LevelStarBallNumberFixConfig& row) {
                     return jsonfields::FirstFailure({
                         jsonfields::ReadInt(item, "RangeStart", row.RangeStart),
                         jsonfields::ReadInt(item, "FixedNeed", row.FixedNeed),
                     });
                 }),
    });
    if (!read)
        return read;
    // Without a table list the member becomes unset and no map is built, whereas missing
    // corrections become an empty list.
    tableConfigList = std::move(tables);
    ballNumberFixConfigList = fixes.value_or(std::vector<LevelStarBallNumberFixConfig>{});
    // BuildTableDictionary returns early when there is no list, so the old map must be dropped
    // here or it would outlive its data.
    tableConfigDic.reset();
    BuildTableDictionary();
    return engine::Status::Success();
}

engine::Status LevelStarSetting::LoadFromResource(std::string_view path) {
    auto json = engine::Resources::LoadJson(path);
    const engine::Status read =
        json ? ReadJson(json.Value()) : engine::Status(engine::Error{json.ErrorMessage()});
    if (!read)
        return engine::Error{
            fmt::format("Failed to load the star setting '{}': {}", path, read.ErrorMessage())};
    return engine::Status::Success();
}

void LevelStarSetting::SetConfigs(std::vector<LevelStarTableStarConfig> tables,
                                  std::vector<LevelStarBallNumberFixConfig> fixes) {
    tableConfigList = std::move(tables);
    ballNumberFixConfigList = std::move(fixes);
    tableConfigDic.reset();
    BuildTableDictionary();
}

void LevelStarSetting::OnEnable() {
    // Lists set beforehand win over the resource, and even an empty table list counts as set. A
    // failed read is logged and leaves the asset without thresholds.
    if (!tableConfigList && Name() == kResourcePath) {
        if (const engine::Status loaded = LoadFromResource(Name()); !loaded)
            engine::Log::Error("{}", loaded.ErrorMessage());
    }
    tableConfigDic.reset();
    BuildTableDictionary();
}

void LevelStarSetting::BuildTableDictionary() {
    if (!tableConfigList)
        return;
    std::map<std::int32_t, LevelStarTableStarConfig> dic;
    // Plain assignment lets the last entry for a table win.
    for (const LevelStarTableStarConfig& config : *tableConfigList)
        dic[config.TableId] = config;
    tableConfigDic = std::move(dic);
}

const LevelStarTableStarConfig* LevelStarSetting::FindTableConfig(std::int32_t tableId) const {
    if (!tableConfigDic)
        return nullptr;
    auto it = tableConfigDic->find(tableId);
    return it != tableConfigDic->end() ? &it->second : nullptr;
}

// Walking from the back makes the first match the highest range reached, which relies on the
// ascending order. With entries (5, 1) and (10, 2), 12 goal balls give 2, 7 give 1 and 3 give 0.
std::int32_t LevelStarSetting::GetBallNumberFix(std::int32_t goalBallCount) const {
    for (auto it = ballNumberFixConfigList.rbegin(); it != ballNumberFixConfigList.rend(); ++it)
        if (it->RangeStart <= goalBallCount)
            return it->FixedNeed;
    return 0;
}

std::int32_t LevelStarSetting::GetStar2Need(std::int32_t tableId, std::int32_t goalBallCount) const {
    const LevelStarTableStarConfig* table = FindTableConfig(tableId);
    if (!table)
        engine::Log::Error("No star thresholds for table {} in '{}'", tableId, Name());
    return (table ? table->Star2Need : 0) + GetBallNumberFix(goalBallCount);
}

std::int32_t LevelStarSetting::GetStar3Need(std::int32_t tableId, std::int32_t goalBallCount) const {
    const LevelStarTableStarConfig* table = FindTableConfig(tableId);
    if (!table)
        engine::Log::Error("No star thresholds for table {} in '{}'", tableId, Name());
    return (table ? table->Star3Need : 0) + GetBallNumberFix(goalBallCount);
}

// The order of the checks decides the result: the table is looked up before the crown is
// considered, so a run without a miss on an unknown table still gets one star. The setting may be
// null and is only used once a table has been found.
LevelStar LevelStarSetting::Rate(const LevelStarSetting* setting, const LevelStarRun& run) {
    if (run.mode != GameMode::Normal)
        return LevelStar::None;
    const LevelStarTableStarConfig* table = setting ? setting->FindTableConfig(run.tableId) : nullptr;
    if (!table) {
        engine::Log::Error("No star thresholds for table {}; the level is rated one star", run.tableId);
        return LevelStar::One;
    }
    // The shots left play no part in a crown.
    if (run.loseStep <= 0)
        return LevelStar::Crown;
    // With needs of 3 and 6 and a correction of 1, 7 shots left give three stars, 4 to 6 give two,
    // and 3 or fewer give one.
    const std::int32_t fix = setting->GetBallNumberFix(run.goalBallCount);
    if (run.restStep >= table->Star3Need + fix)
        return LevelStar::Three;
    if (run.restStep >= table->Star2Need + fix)
        return LevelStar::Two;
    return LevelStar::One;
}

} // namespace game
