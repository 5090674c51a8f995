#pragma once

#include "apps/soundc/Recipe.h"
#include "engine/core/Result.h"

#include <vector>

namespace soundc {

/// Renders one grade of a sound effect (grade 0 is the softest) as samples in -1..1 at kSampleRate.
[[nodiscard]] std::vector<float> RenderSound(const Sound& sound, int grade);

/// Renders a music track as one seamless loop: note tails and the room's echo past the end are folded
/// back onto the start, and the whole is scaled to the track's peak.
[[nodiscard]] std::vector<float> RenderTrack(const Track& track);

/// 16-bit samples of a rendered sound; the error says when it would clip (a peak at or above kClipLevel).
inline constexpr float kClipLevel = 0.98f;
[[nodiscard]] engine::Result<std::vector<std::int16_t>> ToPcm16(const std::vector<float>& samples,
                                                                const std::string& name);

} // namespace soundc
