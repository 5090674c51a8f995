#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace game {

/// Grouping and naming of the Normal level files: forty records to a file named by an MD5 digest.
class DataSplitUtils {
public:
    /// 0-based index of the first Normal level that the repeating levels loop back to.
    static constexpr std::int32_t NormalLevelLoopBeginIndex = 1360;
    /// Normal records per group file.
    static constexpr std::int32_t NormalLevelSplitCount = 40;

    /// Group of a 0-based level index.
    [[nodiscard]] static std::int32_t GetNormalLevelGroupByLevelIndex(std::int32_t levelIndex);
    /// Group of a level id (1-based).
    [[nodiscard]] static std::int32_t GetNormalLevelGroup(std::int32_t levelId);
    /// "level_0_x" followed by the group in decimal.
    [[nodiscard]] static std::string GetNormalLevelGroupOriginFileNameByGroupIndex(std::int32_t group);
    [[nodiscard]] static std::string GetNormalLevelGroupOriginFileName(std::int32_t levelId);
    /// Lowercase hexadecimal MD5 digest of the group's origin file name.
    [[nodiscard]] static std::string GetNormalLevelGroupHashedFileNameByGroup(std::int32_t group);
    [[nodiscard]] static std::string GetNormalLevelGroupHashedFileName(std::int32_t levelId);
    /// (group, 0-based index of the group's first level) of a 0-based level index.
    [[nodiscard]] static std::pair<std::int32_t, std::int32_t>
    GetNormalLevelGroupInfoByLevelIndex(std::int32_t levelIndex);
};

} // namespace game
