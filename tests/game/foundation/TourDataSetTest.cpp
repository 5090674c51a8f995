/*
 * Covers the tour table: finding the row for a level, the values derived from the rows, and
 * loading from JSON. Lookups take a level number, lengths take a row index, and a default row
 * answers when no row fits.
 */
#include "game/foundation/TourDataSet.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

TourData Row(int id, int start, int finish) {
    return TourData{id, start, finish, "tour", "", "", {}};
}

TEST(TourDataSetTest, PicksTheFirstRowThatReachesTheLevel) {
    // The finish level belongs to its row, so 30 is in tour 1 and 31 in tour 2. Level 101 lies
    // past the last row and gets the default row.
    const TourDataSet tours(Row(0, 0, 0), {Row(1, 1, 30), Row(2, 31, 60), Row(3, 61, 100)});
    EXPECT_EQ(tours.GetTourDataByLeveId(30).TourId, 1);
    EXPECT_EQ(tours.GetTourDataByLeveId(31).TourId, 2);
    EXPECT_EQ(tours.GetTourDataByLeveId(100).TourId, 3);
    EXPECT_EQ(tours.GetTourDataByLeveId(101).TourId, 0);
}

TEST(TourDataSetTest, DerivesRowLengthsAndTheMaxLevel) {
    TourDataSet tours(Row(0, 0, 0), {Row(1, 1, 30), Row(2, 31, 60), Row(3, 61, 100)});
    EXPECT_EQ(tours.GetTourLength(0), 30);
    EXPECT_EQ(tours.GetTourLength(1), 30);
    // Index 2 is the row from 61 to 100: 100 - 61 + 1 = 40 levels. An index outside the table
    // gives 0.
    EXPECT_EQ(tours.GetTourLength(2), 40);
    EXPECT_EQ(tours.GetTourLength(-1), 0);
    EXPECT_EQ(tours.GetTourLength(3), 0);
    // One past the last finish level, so an empty table gives 1.
    EXPECT_EQ(tours.GetMaxLevel(), 101);

    // Replacing the rows must also refresh the lengths and the maximum.
    tours.SetRows(Row(0, 0, 0), {Row(1, 1, 12)});
    EXPECT_EQ(tours.GetTourLength(0), 12);
    EXPECT_EQ(tours.GetMaxLevel(), 13);
    tours.SetRows(Row(0, 0, 0), {});
    EXPECT_EQ(tours.GetMaxLevel(), 1);
}

TEST(TourDataSetTest, ReadsRowsWithTheirPrizes) {
    const auto tours = TourDataSet::FromJson(nlohmann::ordered_json::parse(R"({
        "defaultData": {"TourId": 0, "Name": "Practice"},
        "tourDatas": [{"TourId": 1, "StartLevelId": 1, "FinishLevelId": 30, "Name": "Bronze",
                       "Icon": "Tour/icon_1", "TableIcon": "Tour/table_1", "Rewards": [{"Id": 0, "Number": 300}]}]})"));
    ASSERT_TRUE(tours.Ok()) << tours.ErrorMessage();
    const TourData& row = tours.Value().DataLst().at(0);
    EXPECT_EQ(row.Name, "Bronze");
    EXPECT_EQ(row.Icon, "Tour/icon_1");
    EXPECT_EQ(row.Rewards, (std::vector<GameRewardData>{{0, 300}}));
    EXPECT_EQ(tours.Value().GetDefaultData().Name, "Practice");

    // One wrongly typed field fails the whole load, and the message names the row by its index.
    const auto broken =
        TourDataSet::FromJson(nlohmann::ordered_json::parse(R"({"tourDatas": [{"TourId": "x"}]})"));
    ASSERT_FALSE(broken.Ok());
    EXPECT_NE(broken.ErrorMessage().find("tour row 0"), std::string::npos);
}

} // namespace
} // namespace game
