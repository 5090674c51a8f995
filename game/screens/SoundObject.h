#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Result.h"
#include "game/screens/AudioCueSO.h"

#include <memory>
#include <string_view>

namespace game {

class AudioPlayer;

/// The loaded sound bank as an engine data asset, so the cues outlive every component that plays them.
class SoundBankAsset : public engine::DataAsset {
public:
    std::shared_ptr<SoundBank> bank;
};

/// Names of the engine data assets the sound object is wired with.
struct SoundAssetNames {
    static constexpr const char* kBank = "SoundBank";
    static constexpr const char* kSfxChannel = "SFXAudioCueChannel";
    static constexpr const char* kMusicChannel = "MusicAudioCueChannel";
    static constexpr const char* kSfxConfiguration = "SFXAudioConfiguration";
    static constexpr const char* kMusicConfiguration = "MusicAudioConfiguration";
};

/// Creates the scene's sound object "AudioPlayer": the cue player on the effect and music channels and,
/// beside it, the sound facade with every cue of the bank (loaded once, from `bankPath`), playing effects
/// through the "SFX" mixer group and music through "Music". The error names what could not be loaded;
/// nothing is created then.
[[nodiscard]] engine::Result<AudioPlayer*> CreateSoundObject(std::string_view bankPath = "Audio/Sounds");

} // namespace game
