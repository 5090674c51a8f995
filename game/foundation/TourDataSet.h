#pragma once

#include "game/records/GameRewardData.h"

#include "engine/core/Assets.h"
#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// One tour: the level range it covers, its name, icons and prize items.
struct TourData {
    std::int32_t TourId = 0;
    std::int32_t StartLevelId = 0;
    std::int32_t FinishLevelId = 0;
    std::string Name;
    /// Sprite resource paths.
    std::string Icon;
    std::string TableIcon;
    std::vector<GameRewardData> Rewards;

    /// Reads a row object (keys matched exactly, then ignoring case).
    [[nodiscard]] static engine::Result<TourData> FromJson(const nlohmann::ordered_json& json);

    friend bool operator==(const TourData&, const TourData&) = default;
};

/// The tour table: rows in order of their level ranges and the row answered when none matches.
class TourDataSet : public engine::DataAsset {
public:
    /// Resource the table is read from.
    static constexpr const char* kResourcePath = "Tour/TourDataSet";

    TourDataSet() = default;
    TourDataSet(TourData defaultData, std::vector<TourData> rows);

    /// Reads {"defaultData": row, "tourDatas": [rows]}; the error names the bad row.
    [[nodiscard]] static engine::Result<TourDataSet> FromJson(const nlohmann::ordered_json& json);

    /// Replaces the rows (as the content authors edit them) and derives the lengths again.
    void SetRows(TourData defaultData, std::vector<TourData> rows);

    /// The rows in order of their level ranges (`Lst`: a list).
    [[nodiscard]] const std::vector<TourData>& DataLst() const { return m_tourDatas; }
    /// The first row whose `FinishLevelId` is at least the level id; the default row when none ("Leve" is
    /// the design's name).
    [[nodiscard]] const TourData& GetTourDataByLeveId(std::int32_t levelId) const;
    [[nodiscard]] const TourData& GetDefaultData() const { return m_defaultData; }
    /// Level count of a row; 0 for an index outside the rows.
    [[nodiscard]] std::int32_t GetTourLength(int rowIndex) const;
    /// One past the last row's `FinishLevelId` (1 without rows).
    [[nodiscard]] std::int32_t GetMaxLevel() const { return m_maxLevel; }

private:
    void initLength();

    TourData m_defaultData;
    std::vector<TourData> m_tourDatas;
    std::vector<std::int32_t> m_tourLengthLst;
    std::int32_t m_maxLevel = 1;
};

} // namespace game
