/*
 * Plays one clip on its own audio source and tells its listeners when a non-looping clip should
 * have ended. The end is worked out from the clip's length by a routine, not read from the source.
 * Effects wait once for that length, while music counts it down frame by frame so that paused time
 * is left out.
 */
#include "game/screens/SoundEmitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Engine.h"

namespace game {

void SoundEmitter::Begin(engine::AudioClipPtr clip, const AudioConfigurationSO& settings, bool hasToLoop,
                         glm::vec3 position) {
    _audioSource.SetClip(std::move(clip));
    settings.ApplyTo(_audioSource);
    GetTransform().SetPosition(position);
    _audioSource.SetPosition(position);
    // Set after the settings are applied, so the caller's choice decides about looping.
    _audioSource.SetLoop(hasToLoop);
    _audioSource.Play();
    isPause = false;
}

void SoundEmitter::PlayAudioClip(engine::AudioClipPtr clip, const AudioConfigurationSO& settings,
                                 bool hasToLoop, glm::vec3 position) {
    Begin(std::move(clip), settings, hasToLoop, position);
    if (!hasToLoop)
        StartRoutine(FinishedPlaying(_audioSource.ClipLength()));
}

void SoundEmitter::PlayMusicClip(engine::AudioClipPtr clip, const AudioConfigurationSO& settings,
                                 bool hasToLoop, glm::vec3 position) {
    Begin(std::move(clip), settings, hasToLoop, position);
    if (hasToLoop)
        return;
    // Ends the previous clip's watch, which would otherwise report an end in the middle of this
    // one.
    StopRoutine(musicCoro);
    musicCoro = StartRoutine(MusicFinishedPlaying(_audioSource.ClipLength()));
}

void SoundEmitter::Stop() {
    isPause = false;
    _audioSource.Stop();
    StopRoutine(musicCoro);
}

void SoundEmitter::Pause() {
    isPause = true;
    _audioSource.Pause();
}

void SoundEmitter::Resume() {
    isPause = false;
    _audioSource.UnPause();
}

void SoundEmitter::ReportFinished() {
    OnSoundFinishedPlaying.Invoke(this);
}

engine::Routine SoundEmitter::FinishedPlaying(float seconds) {
    co_await engine::WaitSeconds{seconds};
    ReportFinished();
}

engine::Routine SoundEmitter::MusicFinishedPlaying(float seconds) {
    float remaining = seconds;
    while (remaining > 0.0f) {
        // A 10 s clip paused for 5 s therefore reports about 15 s after it began.
        if (!isPause)
            remaining -= engine::Time::DeltaTime();
        co_await engine::WaitFrames{1};
    }
    // Cleared before the report, so a listener that starts the next clip on this emitter does not
    // stop the routine it is being called from.
    musicCoro = {};
    engine::Log::Info("MusicFinishedPlaying");
    ReportFinished();
}

engine::Ref<SoundEmitter> SoundEmitterFactorySO::Create() {
    return engine::GameObject::Create("SoundEmitter")->AddComponent<SoundEmitter>();
}

} // namespace game
