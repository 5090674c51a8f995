/*
 * Checks that a refused table, whether parsed from JSON text or loaded by id, reports the table's
 * path in its error.
 */
#include "game/billiards/TableData.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(TableDataTest, OutlineOfTwoGroupsIsRefusedNamingTheTable) {
    // The path is passed in beside the JSON, which itself holds only the id 9.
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
