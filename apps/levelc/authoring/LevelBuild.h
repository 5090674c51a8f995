#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace levelc {

/// Replaces the file only when its bytes differ, through a private temporary file renamed over it; an
/// unchanged file is not touched, not even its time. Answers whether it wrote.
[[nodiscard]] engine::Result<bool> WriteIfChanged(const std::filesystem::path& out, std::string_view bytes);

struct LevelBuildReport {
    int levels = 0;
    int filesWritten = 0;
    int filesUnchanged = 0;
    /// Level files in the output folder that no layout makes any more, removed.
    int filesRemoved = 0;
};

/// Builds every layout `level_MODE_ID.json` in `layouts` into its record and writes the packaged,
/// enciphered level files into `out` (content/Level): the Normal levels forty to a group file under the
/// group's hashed name, every other mode one file per level ("level_MODE_ID"). Needs a running engine
/// (the layouts are built as scene objects). Level files in `out` that no layout makes any more are
/// removed. Fails, writing nothing, when there is no layout, any layout is wrong, two layouts name the
/// same level, or a Normal group has a gap.
[[nodiscard]] engine::Result<LevelBuildReport>
BuildLevels(const std::filesystem::path& layouts, const std::filesystem::path& out, const std::string& key);

} // namespace levelc
