#pragma once

#include "engine/audio/AudioClip.h"
#include "game/screens/AudioCueSO.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

/// A silent clip of the given length (at a low sample rate, so long clips stay small).
inline engine::AudioClipPtr SilentClip(std::string name, float seconds) {
    constexpr int kRate = 1000;
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    return engine::AudioClip::FromSamples(std::move(name), kRate, 1, std::vector<std::int16_t>(frames))
        .Value();
}

/// A cue named `name` of one group per clip length given.
inline std::unique_ptr<game::AudioCueSO> CueOf(std::string name, std::vector<float> groupLengths,
                                               bool looping = false) {
    auto cue = std::make_unique<game::AudioCueSO>();
    cue->SetName(name);
    cue->looping = looping;
    for (std::size_t i = 0; i < groupLengths.size(); ++i) {
        game::AudioClipsGroup group;
        group.audioClips.push_back(SilentClip(name + "_" + std::to_string(i), groupLengths[i]));
        cue->_audioClipGroups.push_back(std::move(group));
    }
    return cue;
}

} // namespace testsupport
