/*
 * Loads the tour table from JSON and answers which tour a level belongs to. Each row is parsed on
 * its own, and the first bad one ends the load with an error, so no partly read table is returned.
 * Both ways of filling the table go through SetRows, which derives the tour lengths and the
 * maximum level that the getters later return.
 */
#include "game/foundation/TourDataSet.h"

#include "game/records/EventRewardData.h"
#include "game/records/JsonFields.h"

#include <fmt/format.h>

namespace game {

engine::Result<TourData> TourData::FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return engine::Error{"a tour row is not an object"};
    TourData row;
    // The braced list runs every read, in order, before the results are examined; a row filled
    // only in part is dropped on failure.
    const engine::Status read = jsonfields::FirstFailure({
        jsonfields::ReadInt(json, "TourId", row.TourId),
        jsonfields::ReadInt(json, "StartLevelId", row.StartLevelId),
        jsonfields::ReadInt(json, "FinishLevelId", row.FinishLevelId),
        jsonfields::ReadString(json, "Name", row.Name),
        jsonfields::ReadString(json, "Icon", row.Icon),
        jsonfields::ReadString(json, "TableIcon", row.TableIcon),
        ReadRewardItems(json, "Rewards", row.Rewards),
    });
    if (!read)
        return engine::Error{read.ErrorMessage()};
    return row;
}

TourDataSet::TourDataSet(TourData defaultData, std::vector<TourData> rows) {
    SetRows(std::move(defaultData), std::move(rows));
}

engine::Result<TourDataSet> TourDataSet::FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return engine::Error{"the tour table is not an object"};
    TourData defaultData;
    // An absent or null default row is accepted and leaves the built-in field values; the row list
    // below is treated alike and stays empty.
    if (const auto* value = jsonfields::Find(json, "defaultData"); value != nullptr && !value->is_null()) {
        auto row = TourData::FromJson(*value);
        if (!row)
            return engine::Error{fmt::format("\"defaultData\": {}", row.ErrorMessage())};
        defaultData = std::move(row).Value();
    }
    std::vector<TourData> rows;
    if (const auto* list = jsonfields::Find(json, "tourDatas"); list != nullptr && !list->is_null()) {
        if (!list->is_array())
            return engine::Error{"\"tourDatas\" is not an array"};
        for (std::size_t i = 0; i < list->size(); ++i) {
            auto row = TourData::FromJson((*list)[i]);
            if (!row)
                return engine::Error{fmt::format("tour row {}: {}", i, row.ErrorMessage())};
            rows.push_back(std::move(row).Value());
        }
    }
    return TourDataSet(std::move(defaultData), std::move(rows));
}

void TourDataSet::SetRows(TourData defaultData, std::vector<TourData> rows) {
    m_defaultData = std::move(defaultData);
    m_tourDatas = std::move(rows);
    // Needed before initLength, which returns early when the sizes match: new rows of the same
    // number would otherwise keep the old lengths.
    m_tourLengthLst.clear();
    initLength();
}

const TourData& TourDataSet::GetTourDataByLeveId(std::int32_t levelId) const {
    // Relies on ascending finish levels and ignores StartLevelId. With finishes 10 and 25, level
    // 11 gets the second row and level 26 the default.
    for (const TourData& row : m_tourDatas)
        if (row.FinishLevelId >= levelId)
            return row;
    return m_defaultData;
}

std::int32_t TourDataSet::GetTourLength(int rowIndex) const {
    if (rowIndex < 0 || rowIndex >= static_cast<int>(m_tourLengthLst.size()))
        return 0;
    return m_tourLengthLst[static_cast<std::size_t>(rowIndex)];
}

void TourDataSet::initLength() {
    if (m_tourDatas.empty()) {
        m_maxLevel = 1;
        return;
    }
    if (m_tourLengthLst.size() == m_tourDatas.size())
        return;
    m_tourLengthLst.assign(m_tourDatas.size(), 0);
    // Lengths come from the gaps between finish levels: finishes 10, 25 and 45 give 10, 15 and 20,
    // and a maximum level of 46.
    std::int32_t previousFinish = 0;
    for (std::size_t i = 0; i < m_tourDatas.size(); ++i) {
        m_tourLengthLst[i] = m_tourDatas[i].FinishLevelId - previousFinish;
        previousFinish = m_tourDatas[i].FinishLevelId;
    }
    m_maxLevel = m_tourDatas.back().FinishLevelId + 1;
}

} // namespace game
