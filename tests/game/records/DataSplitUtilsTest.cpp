/*
 * Checks how normal levels are split into group files and how those files are named.
 */
#include "game/records/DataSplitUtils.h"

#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(DataSplitUtilsTest, GroupsFortyLevelsToAFile) {
    const struct {
        int levelId;
        // Level ids start at 1 and indexes at 0. Level 41 has index 40, so its group is 40 / 40 =
        // 1 and that group's first index is 1 * 40 = 40; level 40 is still in group 0.
        int group;
        int firstIndex;
    } cases[] = {{1, 0, 0}, {40, 0, 0}, {41, 1, 40}, {1361, 34, 1360}, {2040, 50, 2000}};
    for (const auto& c : cases) {
        EXPECT_EQ(DataSplitUtils::GetNormalLevelGroup(c.levelId), c.group) << c.levelId;
        const auto [group, first] = DataSplitUtils::GetNormalLevelGroupInfoByLevelIndex(c.levelId - 1);
        EXPECT_EQ(group, c.group) << c.levelId;
        EXPECT_EQ(first, c.firstIndex) << c.levelId;
    }
}

TEST(DataSplitUtilsTest, NamesGroupFilesByTheDigestOfTheirOriginName) {
    EXPECT_EQ(DataSplitUtils::GetNormalLevelGroupOriginFileName(41), "level_0_x1");
    EXPECT_EQ(DataSplitUtils::GetNormalLevelGroupOriginFileNameByGroupIndex(34), "level_0_x34");
    EXPECT_EQ(DataSplitUtils::GetNormalLevelGroupHashedFileName(41), engine::crypto::Md5Hex("level_0_x1"));
    // An MD5 digest written in hex has 32 characters.
    EXPECT_EQ(DataSplitUtils::GetNormalLevelGroupHashedFileNameByGroup(0).size(), 32u);
}

} // namespace
} // namespace game
