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

/// Writes the bytes atomically only when the file does not already hold exactly them, creating its folder;
/// an unchanged file is not touched at all (its time included). Answers whether the file was written.
/// Generated content under content/ is written this way, so a build of an unchanged tree writes nothing.
[[nodiscard]] Result<bool> WriteFileIfChanged(const std::filesystem::path& path, std::string_view bytes);

/// Reads a whole file; the error names the file and the reason.
[[nodiscard]] Result<std::string> ReadWholeFile(const std::filesystem::path& path);

} // namespace engine
