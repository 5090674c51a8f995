#include "game/billiards/TableData.h"

#include "game/billiards/TableBounds.h"
#include "game/billiards/bezier/BezierPathNormal.h"
#include "tests/game/billiards/SimTestSupport.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(TableDataTest, EveryShippedTableLoadsWithPocketsInsideItsOutline) {
    GamePhysics::Install(GamePhysics{}, 0.02f);
    for (int id = 1; id <= 4; ++id) {
        engine::Result<TableData> table = TableData::Load(id);
        ASSERT_TRUE(table.Ok()) << table.ErrorMessage();
        EXPECT_EQ(table.Value().id, id);
        EXPECT_GE(table.Value().pockets.size(), 3u);
        KLOVBezier::BezierPathNormal path;
        path.axisNormal.Type = table.Value().axis;
        path.BezierGroups = table.Value().groups;
        path.freshPath();
        const TableBounds bounds(&path);
        EXPECT_TRUE(bounds.Contains({0, 0, 0})) << id;
        EXPECT_TRUE(bounds.Contains({0.15f, 0, 0.5f})) << id;
        for (const TablePocketData& pocket : table.Value().pockets)
            EXPECT_TRUE(bounds.Contains(pocket.position)) << "table " << id << " pocket " << pocket.id;
        // The outward normal of a point beside the centre line points away from the centre.
        const BoundHit hit = bounds.ClosestPoint({0, 0, 0.7f});
        EXPECT_GT(hit.normal.z, 0.0f) << id;
    }
}

TEST(TableDataTest, OutlineOfTwoGroupsIsRefusedNamingTheTable) {
    const auto table = TableData::FromJson(
        R"({"id": 9, "outline": {"groups": [{"points": [[0,0,0],[1,0,0]]}, {"points": [[1,0,0],[0,0,1]]}]}})",
        "Table/table_9");
    ASSERT_FALSE(table.Ok());
    EXPECT_NE(table.ErrorMessage().find("Table/table_9"), std::string::npos) << table.ErrorMessage();
}

TEST(TableDataTest, MissingTableNamesItsPath) {
    const auto table = TableData::Load(987);
    ASSERT_FALSE(table.Ok());
    EXPECT_NE(table.ErrorMessage().find("Table/table_987"), std::string::npos) << table.ErrorMessage();
}

} // namespace
} // namespace game
