#pragma once

// The level layouts of the repository: the shipped ones in content-src/levels and the hand-made Normal
// levels waiting in content-src/levels-handmade for the generated levels around them.

#include "apps/levelc/authoring/LevelBuild.h"

#include "game/foundation/DataSettings.h"

#include "engine/core/Resources.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

struct LevelAt {
    int mode = 0;
    int id = 0;
    auto operator<=>(const LevelAt&) const = default;
    /// "MODE_ID", as the solution files are named.
    [[nodiscard]] std::string Name() const { return fmt::format("{}_{}", mode, id); }
    /// "MODE:ID", as the game's --level takes it.
    [[nodiscard]] std::string Arg() const { return fmt::format("{}:{}", mode, id); }
};

/// The levels whose layouts lie in a folder (level_MODE_ID.json), in mode and id order.
inline std::vector<LevelAt> LayoutsIn(const std::filesystem::path& folder) {
    static const std::regex name(R"(level_(\d+)_(\d+)\.json)");
    std::vector<LevelAt> levels;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name))
            levels.push_back({std::stoi(m[1]), std::stoi(m[2])});
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

[[nodiscard]] inline std::filesystem::path PendingLevelsFolder() {
    return engine::Resources::Root().parent_path() / "content-src/levels-handmade";
}

/// Builds the shipped layouts and the waiting hand-made ones into `out`/Level with the packaged data key,
/// a copy of Normal level 3 standing in for each Normal level before the last one that has no layout yet
/// (a group is built only without gaps). Needs a running engine. Answers an error, or nothing.
[[nodiscard]] inline std::string BuildWithPendingLevels(const std::filesystem::path& out) {
    namespace fs = std::filesystem;
    const fs::path root = engine::Resources::Root().parent_path();
    const fs::path src = out / "layouts";
    fs::create_directories(src);
    std::set<int> normal;
    for (const fs::path& folder : {root / "content-src/levels", PendingLevelsFolder()})
        for (const LevelAt& level : LayoutsIn(folder)) {
            const std::string name = fmt::format("level_{}.json", level.Name());
            fs::copy_file(folder / name, src / name, fs::copy_options::overwrite_existing);
            if (level.mode == 0)
                normal.insert(level.id);
        }
    auto filler = nlohmann::ordered_json::parse(
        engine::ReadWholeFile(root / "content-src/levels/level_0_3.json").Value());
    for (int id = 1; !normal.empty() && id < *normal.rbegin(); ++id)
        if (!normal.contains(id)) {
            filler["levelId"] = id;
            if (auto wrote = engine::WriteFileAtomic(src / fmt::format("level_0_{}.json", id), filler.dump());
                !wrote)
                return wrote.ErrorMessage();
        }
    auto settings = engine::Settings::Load(engine::Resources::Root() / "settings.json", {});
    if (!settings)
        return settings.ErrorMessage();
    auto built =
        levelc::BuildLevels(src, out / "Level", game::DataSettings::From(settings.Value()).encryptionKey);
    return built ? std::string() : built.ErrorMessage();
}

} // namespace testsupport
