/*
 * Turns a folder of level layouts into the encrypted level files the game ships. BuildLevels first
 * reads and checks the layouts, then composes the output texts in memory, and only then touches
 * the output folder, so a bad layout leaves it as it was. Normal levels are packed together by
 * group, while levels of other modes get a file of their own. WriteIfChanged leaves files with
 * equal content alone, and level files that no layout produces any more are removed at the end.
 */
#include "apps/levelc/authoring/LevelBuild.h"

#include "apps/levelc/authoring/LevelLayout.h"
#include "apps/levelc/authoring/ShippedLevels.h"

#include "game/foundation/GameDataEncryption.h"
#include "game/records/DataSplitUtils.h"
#include "game/records/JsonFields.h"

#include "engine/platform/AtomicFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <unistd.h>

namespace levelc {

// Returns true when the file was written and false when it already held these bytes, which
// BuildLevels uses for its counts.
engine::Result<bool> WriteIfChanged(const std::filesystem::path& out, std::string_view bytes) {
    std::error_code ec;
    // The new bytes are renamed over the path: that would replace a link (/dev/stdout) rather than write
    // through it, and reading a device or pipe to compare would wait for input that never comes.
    const auto type = std::filesystem::symlink_status(out, ec).type();
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular)
        return engine::Error{fmt::format("Failed to write '{}': it is not a plain file", out.string())};
    // A file that cannot be read, such as one that does not exist yet, counts as changed.
    if (auto existing = engine::ReadWholeFile(out); existing && existing.Value() == bytes)
        return false;
    if (out.has_parent_path())
        std::filesystem::create_directories(out.parent_path(), ec);
    std::filesystem::path temp = out;
    // The process id keeps two builds running at once from sharing a temporary file, and staying
    // in the target's folder lets the rename work within one file system.
    temp += fmt::format(".{}", ::getpid());
    if (auto status = engine::WriteFileAtomic(temp, bytes); !status)
        return engine::Error{status.ErrorMessage()};
    std::filesystem::rename(temp, out, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return engine::Error{fmt::format("Failed to write '{}': {}", out.string(), ec.message())};
    }
    return true;
}

engine::Result<LevelBuildReport> BuildLevels(const std::filesystem::path& layouts,
                                             const std::filesystem::path& out, const std::string& key) {
    std::error_code ec;
    std::vector<std::filesystem::path> sources;
    // If the folder cannot be opened, the iterator starts at its end and the loop is skipped; the
    // check after it reports the error.
    for (const auto& entry : std::filesystem::directory_iterator(layouts, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.starts_with("level_") && entry.path().extension() == ".json")
            sources.push_back(entry.path());
    }
    if (ec)
        return engine::Error{
            fmt::format("Failed to read the layouts in '{}': {}", layouts.string(), ec.message())};
    // Directory order is unspecified; sorting makes the same bad layout be reported first on each
    // run.
    std::sort(sources.begin(), sources.end());
    // An empty or wrong folder would otherwise take every packaged level away.
    if (sources.empty())
        return engine::Error{fmt::format("No layouts (level_MODE_ID.json) in '{}'", layouts.string())};

    // (mode, id) -> record, with the layout it came from.
    std::map<std::pair<int, int>, std::pair<game::LevelData, std::string>> records;
    for (const auto& path : sources) {
        const std::string source = path.filename().string();
        auto text = engine::ReadWholeFile(path);
        if (!text)
            return engine::Error{text.ErrorMessage()};
        auto json = game::jsonfields::Parse(text.Value());
        if (!json)
            return engine::Error{fmt::format("{}: {}", source, json.ErrorMessage())};
        auto record = RecordFromLayout(json.Value(), source);
        if (!record)
            return engine::Error{record.ErrorMessage()};
        const int mode = static_cast<int>(record.Value().GameMode());
        const int id = record.Value().Id();
        if (id < 1)
            return engine::Error{fmt::format("{}: level {}: the level id must be 1 or more", source, id)};
        // The name must match the content exactly, so a zero-padded id such as 05 is refused. It
        // also means no two layouts in the folder can claim the same mode and level, so the
        // emplace below finds no duplicate.
        if (const std::string expected = fmt::format("level_{}_{}.json", mode, id); source != expected)
            return engine::Error{fmt::format("{}: holds mode {} level {}, so it must be named {}", source,
                                             mode, id, expected)};
        records.emplace(std::pair{mode, id}, std::pair{std::move(record.Value()), source});
    }

    // The packaged texts, by output file name.
    std::map<std::string, std::string> files;
    std::map<int, std::vector<game::LevelData>> groups;
    // The map runs by mode and then by ascending id, which the gap check below relies on.
    for (const auto& [at, entry] : records) {
        const auto& [mode, id] = at;
        if (mode != static_cast<int>(game::GameMode::Normal)) {
            files[fmt::format("level_{}_{}.bytes", mode, id)] = entry.first.ToJson().dump(2);
            continue;
        }
        const int group = game::DataSplitUtils::GetNormalLevelGroup(id);
        auto& list = groups[group];
        // The level's zero-based place in its group. With groups of 40, level 43 in group 1 gets
        // 43 - 1 - 40 = 2.
        const int slot = id - 1 - group * game::DataSplitUtils::NormalLevelSplitCount;
        // Levels are appended in order, so the list's size must equal the slot. If only level 41
        // came before 43, the size is 1 and the message names level 43 - 2 + 1 = 42. A group may
        // still end short, as nothing follows to reveal a gap.
        if (static_cast<int>(list.size()) != slot)
            return engine::Error{
                fmt::format("{}: Normal level {} leaves a gap in its group of forty: level {} has "
                            "no layout",
                            entry.second, id, id - slot + static_cast<int>(list.size()))};
        list.push_back(entry.first);
    }
    // A group becomes one JSON list in id order, stored under the group's hashed name.
    for (const auto& [group, list] : groups)
        files[game::DataSplitUtils::GetNormalLevelGroupHashedFileNameByGroup(group) + ".bytes"] =
            game::LevelData::ListToJson(list).dump(2);

    LevelBuildReport report;
    // Counts levels, not files, so it exceeds the file counts when Normal levels share a group
    // file.
    report.levels = static_cast<int>(records.size());
    for (const auto& [name, text] : files) {
        // Encryption comes before the comparison because the file on disk holds encrypted bytes;
        // building with another key therefore rewrites files whose levels did not change.
        auto wrote = WriteIfChanged(out / name, game::GameDataEncryption::XorWithKey(text, key));
        if (!wrote)
            return engine::Error{wrote.ErrorMessage()};
        (wrote.Value() ? report.filesWritten : report.filesUnchanged)++;
    }
    // A level file no layout makes any more (its layout was removed) would still ship.
    for (const auto& entry : std::filesystem::directory_iterator(out, ec)) {
        const std::string name = entry.path().filename().string();
        // Only names that ReadLevelFileName recognises are candidates for removal, so other files
        // in the output folder stay.
        if (!entry.is_regular_file() || files.contains(name) || !ReadLevelFileName(name))
            continue;
        std::filesystem::remove(entry.path(), ec);
        if (ec)
            return engine::Error{fmt::format("Failed to remove the stale level file '{}': {}",
                                             entry.path().string(), ec.message())};
        ++report.filesRemoved;
    }
    return report;
}

} // namespace levelc
