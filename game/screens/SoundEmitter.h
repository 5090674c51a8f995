#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"
#include "game/foundation/ComponentPoolSO.h"
#include "game/foundation/FactorySO.h"
#include "game/screens/AudioCueSO.h"

#include <glm/vec3.hpp>

namespace game {

/// One pooled player of one clip at a time, for effects and for the music. Its end watches run on its own
/// object, so an emitter that is destroyed or put away stops quietly with its sound.
class SoundEmitter : public engine::Component {
public:
    engine::AudioSource _audioSource;
    bool isPause = false;
    /// Called with the emitter when a non-looping clip has played to its end.
    engine::Delegate<SoundEmitter*> OnSoundFinishedPlaying;
    /// The running music end watch, if any.
    engine::RoutineHandle musicCoro;
    /// The finished listener the cue player put on this emitter (0 for none).
    engine::ListenerId finishedListener = 0;

    /// Plays an effect clip; a non-looping one reports its end after its length in game time.
    void PlayAudioClip(engine::AudioClipPtr clip, const AudioConfigurationSO& settings, bool hasToLoop,
                       glm::vec3 position);
    /// Plays a music clip; a non-looping one reports its end once it has played its length unpaused.
    void PlayMusicClip(engine::AudioClipPtr clip, const AudioConfigurationSO& settings, bool hasToLoop,
                       glm::vec3 position);
    /// Stops the sound and the music end watch.
    void Stop();
    void Pause();
    /// Plays on from where it was paused.
    void Resume();
    [[nodiscard]] bool IsPause() const { return isPause; }
    /// True while the sound plays (not paused, not ended).
    [[nodiscard]] bool IsInUse() const { return _audioSource.IsPlaying(); }
    [[nodiscard]] bool IsLooping() const { return _audioSource.Loop(); }
    /// Playback position in seconds.
    [[nodiscard]] float GetCurrentTime() const { return _audioSource.Time(); }
    void ChangeVolume(float volume) { _audioSource.SetVolume(volume); }

protected:
    void OnDestroy() override { _audioSource.Stop(); }

private:
    void Begin(engine::AudioClipPtr clip, const AudioConfigurationSO& settings, bool hasToLoop,
               glm::vec3 position);
    engine::Routine FinishedPlaying(float seconds);
    engine::Routine MusicFinishedPlaying(float seconds);
    void ReportFinished();
};

/// Makes sound emitters: each a new scene object named "SoundEmitter" carrying one.
class SoundEmitterFactorySO : public FactorySO<engine::Ref<SoundEmitter>> {
public:
    engine::Ref<SoundEmitter> Create() override;
};

/// The pool of sound emitters, filled by a SoundEmitterFactorySO.
class SoundEmitterPoolSO : public FactoryBoundPoolSO<SoundEmitter, SoundEmitterFactorySO> {};

} // namespace game
