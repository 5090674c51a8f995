/*
 * Forwards a component's sound controls to the current audio system, looked up again by each
 * method that needs it, so a source holds no pointer to a system that may go away. Settings stay
 * in m_params for the next Play, while m_voice names the sound last started. The queries go
 * through State, which is empty once that sound has ended or no system exists, and they then
 * answer with their idle values.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    m_params.volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* system = AudioSystem::Current())
        system->SetVolume(m_voice, m_params.volume, m_params.mute);
}

void AudioSource::SetMute(bool mute) {
    m_params.mute = mute;
    if (AudioSystem* system = AudioSystem::Current())
        system->SetVolume(m_voice, m_params.volume, m_params.mute);
}

void AudioSource::Play() {
    AudioSystem* system = AudioSystem::Current();
    if (system == nullptr)
        return;
    // Stopped first because the next line overwrites m_voice: a looping sound would otherwise play
    // on with no id left here to stop it. An ended or zero id is ignored.
    system->Stop(m_voice);
    m_voice = system->Play(m_params);
}

void AudioSource::Stop() {
    if (AudioSystem* system = AudioSystem::Current())
        system->Stop(m_voice);
    m_voice = {};
}

void AudioSource::Pause() {
    if (AudioSystem* system = AudioSystem::Current())
        system->Pause(m_voice);
}

void AudioSource::UnPause() {
    if (AudioSystem* system = AudioSystem::Current())
        system->Resume(m_voice);
}

std::optional<VoiceState> AudioSource::State() const {
    const AudioSystem* system = AudioSystem::Current();
    return system != nullptr ? system->State(m_voice) : std::nullopt;
}

bool AudioSource::IsPlaying() const {
    const auto state = State();
    return state && !state->paused;
}

bool AudioSource::IsPaused() const {
    const auto state = State();
    return state && state->paused;
}

float AudioSource::Time() const {
    const auto state = State();
    return state ? static_cast<float>(state->time) : 0.0f;
}

int AudioSource::Channel() const {
    const auto state = State();
    return state ? state->channel : -1;
}

} // namespace engine
