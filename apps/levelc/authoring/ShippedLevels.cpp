/*
 * Finds which packaged level files exist by asking a resource reader for each path the game could
 * load, and sorts the absent ones into gaps below the last file present and files missing after
 * it. Normal levels are packed several to a group file while the other modes have one file per
 * level, so the same scan runs once over groups and then once per remaining mode. `DataBase` needs
 * its reader installed first, because the last Normal group is also loaded to count its records.
 * File names are interpreted from the name alone, without opening a file.
 */
#include "apps/levelc/authoring/ShippedLevels.h"

#include "game/records/DataSplitUtils.h"

#include "engine/core/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <regex>

namespace levelc {

game::ResourceReader PackagedReader() {
    return [](std::string_view path) { return engine::Resources::LoadText(path); };
}

// `--mode` of `levelc generate` is compared with these strings, so changing a spelling here also
// changes what that option accepts. The return after the switch covers a number cast to a mode
// that has no case.
const char* ModeName(game::GameMode mode) {
    switch (mode) {
    case game::GameMode::Normal:
        return "Normal";
    case game::GameMode::TargetBall:
        return "TargetBall";
    case game::GameMode::TargetPocket:
        return "TargetPocket";
    case game::GameMode::Squence:
        return "Squence";
    case game::GameMode::Mixed:
        return "Mixed";
    }
    return "Unknown";
}

// The whole name has to match: "level_2_7.bytes" gives mode 2 and level 7, while
// "level_2_07.bytes" is refused for its leading zero. At most six digits keeps `std::stoi` within
// the range of an int.
std::optional<LevelFileName> ReadLevelFileName(const std::string& fileName) {
    static const std::regex kChallenge(R"(level_([1-4])_([1-9][0-9]{0,5})\.bytes)");
    std::smatch match;
    if (std::regex_match(fileName, match, kChallenge)) {
        const int mode = std::stoi(match[1]);
        const int id = std::stoi(match[2]);
        if (id > game::DataBase::GetLevelMax(mode))
            return std::nullopt;
        return LevelFileName{static_cast<game::GameMode>(mode), id};
    }
    // The hashed names of the Normal groups, worked out once.
    static const std::map<std::string, int> kGroups = [] {
        // A group's number cannot be read back out of its hashed name, so the name of each
        // possible group is computed and mapped to its index for lookup.
        std::map<std::string, int> groups;
        const int split = game::DataSplitUtils::NormalLevelSplitCount;
        for (int g = 0; g < (game::DataBase::NormalLevelLength() + split - 1) / split; ++g)
            groups[game::DataSplitUtils::GetNormalLevelGroupHashedFileNameByGroup(g) + ".bytes"] = g;
        return groups;
    }();
    if (const auto it = kGroups.find(fileName); it != kGroups.end())
        return LevelFileName{game::GameMode::Normal, it->second};
    return std::nullopt;
}

std::string LevelName(game::GameMode mode, int levelId) {
    return fmt::format("{} level {}", ModeName(mode), levelId);
}

namespace {

// How many of the mode's files (group files for Normal) are present, and which are missing.
struct FileScan {
    // Stays -1 when nothing is present. Loops up to it then do not run, and no absent file counts
    // as a gap.
    int lastPresent = -1;
    std::vector<int> absent;
};

// Presence is tested by reading the file. With files 0, 1 and 3 of 5 present, `lastPresent` is 3
// and `absent` is {2, 4}: 2 is a gap, and 4 is reported only under `requireAll`.
template <typename PathOf> FileScan Scan(const game::ResourceReader& reader, int files, PathOf pathOf) {
    FileScan scan;
    for (int i = 0; i < files; ++i) {
        if (reader(pathOf(i)))
            scan.lastPresent = i;
        else
            scan.absent.push_back(i);
    }
    return scan;
}

} // namespace

ShippedLevels FindShippedLevels(const game::ResourceReader& reader, bool requireAll) {
    ShippedLevels shipped;
    const int split = game::DataSplitUtils::NormalLevelSplitCount;
    const int normalLength = game::DataBase::NormalLevelLength();
    // Rounds up so that a partly filled last group still counts: 250 levels in groups of 100 would
    // give (250 + 99) / 100 = 3.
    const int groups = (normalLength + split - 1) / split;
    const FileScan normal = Scan(reader, groups, game::DataBase::NormalGroupPath);
    for (int group = 0; group <= normal.lastPresent; ++group)
        if (std::find(normal.absent.begin(), normal.absent.end(), group) == normal.absent.end())
            shipped.present[0].push_back(group);
    for (int group : normal.absent)
        if (requireAll || group < normal.lastPresent)
            (group < normal.lastPresent ? shipped.gaps : shipped.missing)[0].push_back(
                fmt::format("{} (Normal levels {} to {}) is missing", game::DataBase::NormalGroupPath(group),
                            group * split + 1, std::min(normalLength, (group + 1) * split)));
    if (normal.lastPresent >= 0) {
        // The last group may be partly filled: it counts the records it holds.
        const std::string path = game::DataBase::NormalGroupPath(normal.lastPresent);
        auto last = game::DataBase::loadFromResource<std::vector<game::LevelData>>(path);
        // A last group that fails to load is counted as full, which keeps its levels inside
        // `normalCount`. With groups of 100, last group 2 and 37 records held, the count is 2 *
        // 100 + 37 = 237.
        const int held = last ? static_cast<int>(last.Value().size()) : split;
        shipped.normalCount = std::min(normalLength, normal.lastPresent * split + held);
        const int groupEnd = std::min(normalLength, (normal.lastPresent + 1) * split);
        if (requireAll && shipped.normalCount < groupEnd)
            shipped.missing[0].push_back(fmt::format("{} holds Normal levels up to {}, not up to {}", path,
                                                     shipped.normalCount, groupEnd));
    }
    // Mode 0, Normal, was handled above by groups. Here the scan index starts at 0 and level ids
    // at 1, hence the `i + 1` in paths, ids and messages.
    for (int m = 1; m < game::kGameModeCount; ++m) {
        const auto mode = static_cast<game::GameMode>(m);
        const FileScan scan = Scan(reader, game::DataBase::GetLevelMax(m),
                                   [m](int i) { return game::DataBase::ChallengeLevelPath(m, i + 1); });
        for (int i = 0; i <= scan.lastPresent; ++i)
            if (std::find(scan.absent.begin(), scan.absent.end(), i) == scan.absent.end())
                shipped.present[static_cast<std::size_t>(m)].push_back(i + 1);
        for (int i : scan.absent)
            if (requireAll || i < scan.lastPresent)
                (i < scan.lastPresent ? shipped.gaps : shipped.missing)[static_cast<std::size_t>(m)]
                    .push_back(fmt::format("{} ({}) is missing", game::DataBase::ChallengeLevelPath(m, i + 1),
                                           LevelName(mode, i + 1)));
    }
    return shipped;
}

} // namespace levelc
