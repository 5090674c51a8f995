#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/physics/BodyObjects.h"
#include "game/screens/AudioCueSO.h"
#include "game/screens/SoundEmitter.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace game {

/// Plays the cues raised on the effect and music channels, each clip on a pooled emitter.
class AudioManager : public engine::Component {
public:
    SoundEmitterFactorySO* _factory = nullptr; ///< when unset, the engine's "SoundEmitterFactory" asset
    SoundEmitterPoolSO* _pool = nullptr;       ///< when unset, the engine's "SoundEmitterPool" asset
    int _initialSize = 10;
    AudioCueEventChannelSO* _SFXEventChannel = nullptr;
    AudioCueEventChannelSO* _musicEventChannel = nullptr;
    engine::AudioMixer* audioMixer = nullptr; ///< when unset, the current audio system's mixer
    float _masterVolume = 1.0f;
    float _musicVolume = 1.0f;
    float _sfxVolume = 1.0f;

    /// Listens on both channels and fills the emitter pool; the sound facade calls it once.
    void Init();
    /// Plays one clip per group of the cue, each on its own emitter.
    void PlayAudioCue(AudioCueSO* audioCue, AudioConfigurationSO* settings, glm::vec3 position);
    /// An active emitter from the pool, owned by the caller.
    engine::Ref<SoundEmitter> RequestSoundEmitter();
    /// Stops the emitter and returns it to the pool.
    void OnSoundEmitterFinishedPlaying(SoundEmitter* soundEmitter);

    /// Sets an exposed mixer parameter from a normalised volume; logs an error when it is not exposed.
    void SetGroupVolume(std::string_view parameterName, float normalizedVolume);
    /// The normalised volume of an exposed parameter; 0 (with an error) when it is not exposed.
    [[nodiscard]] float GetGroupVolume(std::string_view parameterName);
    [[nodiscard]] static float NormalizedToMixerValue(float normalizedVolume) {
        return engine::AudioMixer::NormalizedToMixerValue(normalizedVolume);
    }
    [[nodiscard]] static float MixerValueToNormalized(float mixerValue) {
        return engine::AudioMixer::MixerValueToNormalized(mixerValue);
    }

protected:
    void OnDestroy() override;

private:
    [[nodiscard]] engine::AudioMixer* Mixer() const;

    engine::ListenerId m_sfxListener = 0;
    engine::ListenerId m_musicListener = 0;
};

/// Raises its cue on its channel at its object's position: at start when asked, and on every call.
class AudioCue : public engine::Component {
public:
    AudioCueSO* _audioCue = nullptr;
    bool _playOnStart = false;
    AudioCueEventChannelSO* _audioCueEventChannel = nullptr;
    AudioConfigurationSO* _audioConfiguration = nullptr;

    void PlayAudioCue();

protected:
    void Start() override;
};

/// Plays the AudioCue on its own object when a body whose object carries the tag enters its object's
/// trigger.
class AudioCueOnTriggerEnter : public engine::Component, public engine::TriggerReceiver {
public:
    std::string _tagToDetect = "Player";

    void OnTriggerEnter(engine::GameObject& other) override;
};

/// Applies its configuration to the emitter on its own object when it starts.
class AudioConfigApplier : public engine::Component {
public:
    AudioConfigurationSO* config = nullptr;

protected:
    void Start() override;
};

} // namespace game
