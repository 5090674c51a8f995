#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace soundc {

/// The clips made by the recipes: sound name -> number of grades.
using ClipCatalogue = std::map<std::string, int>;

/// Expands the readable cue table (content-src/audio/cues.json) into the content list the game reads
/// (content/Audio/Sounds.json): every cue with its clip groups as resource paths, every graded list as
/// its cues softest first, and the music cue. Refuses an empty list or group, a clip no recipe makes,
/// and a music cue with fewer than two groups; the error names the cue.
[[nodiscard]] engine::Result<nlohmann::ordered_json> BuildCueList(const nlohmann::ordered_json& table,
                                                                  const ClipCatalogue& clips);

} // namespace soundc
