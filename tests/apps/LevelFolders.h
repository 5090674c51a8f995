#pragma once

// The level layouts of the repository, in content-src/levels.

#include "engine/core/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <regex>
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

} // namespace testsupport
