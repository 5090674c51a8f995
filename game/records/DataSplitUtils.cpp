/*
 * Maps Normal levels to their group files and builds the file names. An index or id is first
 * reduced to a group number, the group number is formatted into the origin name, and the hashed
 * name is the digest of that text. Changing the split count or the name format therefore changes
 * which file a level is looked up in.
 */
#include "game/records/DataSplitUtils.h"

#include "engine/platform/Crypto.h"

#include <fmt/format.h>

namespace game {

std::int32_t DataSplitUtils::GetNormalLevelGroupByLevelIndex(std::int32_t levelIndex) {
    return levelIndex / NormalLevelSplitCount;
}

std::int32_t DataSplitUtils::GetNormalLevelGroup(std::int32_t levelId) {
    // Ids start at 1, hence the shift: ids 1 to 40 give group 0 and id 41 gives group 1.
    return (levelId - 1) / NormalLevelSplitCount;
}

std::string DataSplitUtils::GetNormalLevelGroupOriginFileNameByGroupIndex(std::int32_t group) {
    return fmt::format("level_0_x{}", group);
}

std::string DataSplitUtils::GetNormalLevelGroupOriginFileName(std::int32_t levelId) {
    return GetNormalLevelGroupOriginFileNameByGroupIndex(GetNormalLevelGroup(levelId));
}

std::string DataSplitUtils::GetNormalLevelGroupHashedFileNameByGroup(std::int32_t group) {
    return engine::crypto::Md5Hex(GetNormalLevelGroupOriginFileNameByGroupIndex(group));
}

std::string DataSplitUtils::GetNormalLevelGroupHashedFileName(std::int32_t levelId) {
    return GetNormalLevelGroupHashedFileNameByGroup(GetNormalLevelGroup(levelId));
}

std::pair<std::int32_t, std::int32_t>
DataSplitUtils::GetNormalLevelGroupInfoByLevelIndex(std::int32_t levelIndex) {
    const std::int32_t group = GetNormalLevelGroupByLevelIndex(levelIndex);
    // Index 85 lies in group 2, whose first level has index 80.
    return {group, group * NormalLevelSplitCount};
}

} // namespace game
