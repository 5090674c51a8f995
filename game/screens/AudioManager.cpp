/*
 * Connects sound requests to pooled emitters, and volume settings to the mixer. An AudioCue raises
 * a request on its channel, and the listeners added by Init hand it to PlayAudioCue, which asks
 * the pool for one emitter per drawn clip. An emitter whose one-shot clip has finished reports
 * back and returns to the pool. The channels must be set before Init, since it subscribes only to
 * those present; OnDestroy undoes the subscriptions.
 */
#include "game/screens/AudioManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

void AudioManager::Init() {
    // The listener holds a Ref instead of a bare pointer, so a request that arrives while this
    // component is being destroyed, or after it is gone, is ignored.
    engine::Ref<AudioManager> self(this);
    auto listener = [self](AudioCueSO* cue, AudioConfigurationSO* settings, glm::vec3 position) {
        if (AudioManager* manager = self.Get(); manager && !manager->IsBeingDestroyed())
            manager->PlayAudioCue(cue, settings, position);
    };
    if (_SFXEventChannel)
        m_sfxListener = _SFXEventChannel->OnAudioCueRequested.Add(listener);
    if (_musicEventChannel)
        m_musicListener = _musicEventChannel->OnAudioCueRequested.Add(listener);
    engine::Assets& assets = engine::Engine::Current().GetAssets();
    if (!_factory)
        _factory = &assets.Get<SoundEmitterFactorySO>("SoundEmitterFactory");
    if (!_pool)
        _pool = &assets.Get<SoundEmitterPoolSO>("SoundEmitterPool");
    // The factory has to be in place before Prewarm fills the pool; one the pool already has is
    // kept.
    if (!_pool->Factory())
        _pool->SetFactory(_factory);
    _pool->Prewarm(_initialSize);
    _pool->SetParent(&GetTransform());
}

void AudioManager::OnDestroy() {
    if (_SFXEventChannel && m_sfxListener)
        _SFXEventChannel->OnAudioCueRequested.Remove(m_sfxListener);
    if (_musicEventChannel && m_musicListener)
        _musicEventChannel->OnAudioCueRequested.Remove(m_musicListener);
    m_sfxListener = m_musicListener = 0;
}

void AudioManager::PlayAudioCue(AudioCueSO* audioCue, AudioConfigurationSO* settings, glm::vec3 position) {
    if (!audioCue || !settings || !_pool)
        return;
    // This only logs: GetClips then returns an empty list and the loop below does not run.
    if (audioCue->_audioClipGroups.empty())
        engine::Log::Error("The audio cue '{}' has no clip groups; nothing is played", audioCue->Name());
    for (engine::AudioClipPtr& clip : audioCue->GetClips()) {
        engine::Ref<SoundEmitter> emitter = RequestSoundEmitter();
        SoundEmitter* soundEmitter = emitter.Get();
        // Without an emitter only this clip is skipped; the cue's other clips still get their
        // turn.
        if (!soundEmitter)
            continue;
        soundEmitter->PlayAudioClip(std::move(clip), *settings, audioCue->looping, position);
        // Looping clips get no finish listener; only one-shot emitters go back to the pool through
        // it.
        if (audioCue->looping)
            continue;
        engine::Ref<AudioManager> self(this);
        soundEmitter->finishedListener =
            soundEmitter->OnSoundFinishedPlaying.Add([self](SoundEmitter* finished) {
                if (AudioManager* manager = self.Get(); manager && !manager->IsBeingDestroyed())
                    manager->OnSoundEmitterFinishedPlaying(finished);
            });
    }
}

engine::Ref<SoundEmitter> AudioManager::RequestSoundEmitter() {
    if (!_pool)
        return {};
    return _pool->Request();
}

void AudioManager::OnSoundEmitterFinishedPlaying(SoundEmitter* soundEmitter) {
    if (!soundEmitter)
        return;
    // The emitter will be reused, so its listener must go before the return: a leftover one would
    // run beside the new one when the next sound ends.
    soundEmitter->OnSoundFinishedPlaying.Remove(soundEmitter->finishedListener);
    soundEmitter->finishedListener = 0;
    soundEmitter->Stop();
    if (_pool)
        _pool->Return(engine::Ref<SoundEmitter>(soundEmitter));
}

// Looked up on each call rather than stored, so a mixer assigned later, or a new current audio
// system, takes effect at once.
engine::AudioMixer* AudioManager::Mixer() const {
    if (audioMixer)
        return audioMixer;
    engine::AudioSystem* system = engine::AudioSystem::Current();
    return system ? &system->Mixer() : nullptr;
}

void AudioManager::SetGroupVolume(std::string_view parameterName, float normalizedVolume) {
    engine::AudioMixer* mixer = Mixer();
    if (!mixer || !mixer->SetFloat(parameterName, NormalizedToMixerValue(normalizedVolume)))
        engine::Log::Error("The AudioMixer parameter was not found");
}

float AudioManager::GetGroupVolume(std::string_view parameterName) {
    engine::AudioMixer* mixer = Mixer();
    std::optional<float> value = mixer ? mixer->GetFloat(parameterName) : std::nullopt;
    if (!value) {
        engine::Log::Error("The AudioMixer parameter was not found");
        return 0.0f;
    }
    return MixerValueToNormalized(*value);
}

void AudioCue::Start() {
    if (_playOnStart)
        PlayAudioCue();
}

void AudioCue::PlayAudioCue() {
    // The position is read at the moment of the call, so an object that has moved sends its
    // present place.
    if (_audioCueEventChannel)
        _audioCueEventChannel->RaiseEvent(_audioCue, _audioConfiguration, GetTransform().Position());
}

void AudioCueOnTriggerEnter::OnTriggerEnter(engine::GameObject& other) {
    if (!other.CompareTag(_tagToDetect))
        return;
    if (AudioCue* cue = GetGameObject().GetComponent<AudioCue>())
        cue->PlayAudioCue();
}

void AudioConfigApplier::Start() {
    if (!config)
        return;
    // The settings are written once, at start; later changes to the configuration do not reach the
    // source through this component.
    if (SoundEmitter* emitter = GetGameObject().GetComponent<SoundEmitter>())
        config->ApplyTo(emitter->_audioSource);
}

} // namespace game
