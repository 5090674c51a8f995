#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// How far an atomic write goes; the stop is a test hook that simulates a crash before the rename.
struct AtomicWriteOptions {
    bool stopBeforeRename = false;
};

/// Writes the text to "<path>.tmp", flushes it to disk and renames it over the path, so a crash at any
/// point leaves either the old file or the new one, never a torn one.
[[nodiscard]] Status WriteFileAtomic(const std::filesystem::path& path, std::string_view text,
                                     const AtomicWriteOptions& options = {});

/// Reads a whole file; the error names the file and the reason.
[[nodiscard]] Result<std::string> ReadWholeFile(const std::filesystem::path& path);

} // namespace engine
