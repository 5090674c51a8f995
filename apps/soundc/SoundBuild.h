#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace soundc {

/// What a build did.
struct BuildReport {
    std::vector<std::string> written;   ///< content files whose bytes changed (or would, when checking)
    std::vector<std::string> unchanged; ///< content files left as they were
};

/// Renders every recipe of the source folder (content-src/audio) and its cue table (cues.json) into the
/// content folder: Audio/<sound>.wav per clip and Audio/Sounds.json. A file is replaced only when its bytes
/// differ; an unchanged file is never touched. With `dryRun` nothing is written, the report says what would.
[[nodiscard]] engine::Result<BuildReport> BuildSounds(const std::filesystem::path& sourceDir,
                                                      const std::filesystem::path& contentDir, bool dryRun);

/// A mono 16-bit PCM WAV file of the samples.
[[nodiscard]] std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int sampleRate);

/// Replaces the file with the bytes only when they differ (through a temporary file and a rename);
/// answers whether it wrote.
[[nodiscard]] engine::Result<bool> WriteIfChanged(const std::filesystem::path& file,
                                                  std::span<const std::uint8_t> bytes, bool dryRun);

} // namespace soundc
