#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Delegate.h"
#include "engine/core/Result.h"
#include "game/foundation/EventChannelSO.h"

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// How a clip group picks its next clip.
enum class SequenceMode { Random = 0, RandomNoImmediateRepeat = 1, Sequential = 2 };

/// A set of interchangeable clips of one sound; each play takes the next one by the group's mode.
struct AudioClipsGroup {
    SequenceMode sequenceMode = SequenceMode::RandomNoImmediateRepeat;
    std::vector<engine::AudioClipPtr> audioClips;
    int _nextClipToPlay = -1;
    int _lastClipPlayed = -1;

    /// The clip to play now; null (with an error logged) for a group without clips.
    engine::AudioClipPtr GetNextClip();

private:
    [[nodiscard]] int Draw(int count);
    // Clip choices use their own generator, never the run's game random.
    std::minstd_rand m_random{0x5eed};
};

/// A sound as content: one or more clip groups played together, looping or not.
class AudioCueSO : public engine::DataAsset {
public:
    bool looping = false;
    std::vector<AudioClipsGroup> _audioClipGroups;

    /// One clip per group, in group order (groups without clips are left out).
    std::vector<engine::AudioClipPtr> GetClips();
};

/// Source priority, lower is more important.
enum class PriorityLevel { Highest = 0, High = 64, Standard = 128, Low = 194, VeryLow = 256 };

/// Everything a source is played with. The game mixes in plain stereo, so the spatial settings are kept
/// as content but not heard.
class AudioConfigurationSO : public engine::DataAsset {
public:
    std::string OutputAudioMixerGroup; ///< mixer group name ("SFX", "Music"); empty for none
    PriorityLevel _priorityLevel = PriorityLevel::Standard;
    bool Mute = false;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    float PanStereo = 0.0f;
    float ReverbZoneMix = 1.0f;
    float SpatialBlend = 1.0f;
    int RolloffMode = 0;
    float MinDistance = 0.1f;
    float MaxDistance = 50.0f;
    int Spread = 0;
    float DopplerLevel = 1.0f;
    bool BypassEffects = false;
    bool BypassListenerEffects = false;
    bool BypassReverbZones = false;
    bool IgnoreListenerVolume = false;
    bool IgnoreListenerPause = false;

    [[nodiscard]] int Priority() const { return static_cast<int>(_priorityLevel); }
    void SetPriority(int value) { _priorityLevel = static_cast<PriorityLevel>(value); }
    /// Writes the settings the source knows (group, mute, volume, pitch) onto it.
    void ApplyTo(engine::AudioSource& source) const;
};

/// Carries cue requests (cue, configuration, position) from the game to the cue player.
class AudioCueEventChannelSO : public EventChannelBaseSO {
public:
    engine::Delegate<AudioCueSO*, AudioConfigurationSO*, glm::vec3> OnAudioCueRequested;

    /// Calls the listeners; with none, warns and drops the request.
    void RaiseEvent(AudioCueSO* audioCue, AudioConfigurationSO* audioConfiguration,
                    glm::vec3 positionInSpace);
};

/// The game's generated cues: each by name, the graded lists (softest first) and the music cue.
class SoundBank {
public:
    /// Reads a cue document ("Audio/Sounds") and loads every clip it names; the error names what failed.
    [[nodiscard]] static engine::Result<std::shared_ptr<SoundBank>>
    Load(std::string_view path = "Audio/Sounds");

    /// The cue of that name, or null.
    [[nodiscard]] AudioCueSO* Cue(std::string_view name) const;
    /// The graded list of that name; empty when unknown.
    [[nodiscard]] std::vector<AudioCueSO*> List(std::string_view name) const;
    [[nodiscard]] AudioCueSO* Music() const { return m_music; }

private:
    std::vector<std::unique_ptr<AudioCueSO>> m_owned;
    std::map<std::string, AudioCueSO*, std::less<>> m_cues;
    std::map<std::string, std::vector<AudioCueSO*>, std::less<>> m_lists;
    AudioCueSO* m_music = nullptr;
};

} // namespace game
