#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {

/// A sound source as a component holds one: a clip with volume, pitch, loop and mute, routed to a mixer
/// group, played on the current audio system. Its place in space is kept but not heard (the game mixes
/// in plain stereo). A pitch change takes effect at the next Play.
class AudioSource {
public:
    AudioSource() = default;
    /// Stops the source's sound.
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(AudioClipPtr clip) { m_params.clip = std::move(clip); }
    [[nodiscard]] const AudioClipPtr& Clip() const { return m_params.clip; }
    /// Volume 0..1; reaches a playing sound at once.
    void SetVolume(float volume);
    [[nodiscard]] float Volume() const { return m_params.volume; }
    void SetPitch(float pitch) { m_params.pitch = pitch; }
    [[nodiscard]] float Pitch() const { return m_params.pitch; }
    void SetLoop(bool loop) { m_params.loop = loop; }
    [[nodiscard]] bool Loop() const { return m_params.loop; }
    /// Silences the source while keeping its place; reaches a playing sound at once.
    void SetMute(bool mute);
    [[nodiscard]] bool Mute() const { return m_params.mute; }
    /// The mixer group the sound plays through (group name, "SFX", "Music"...).
    void SetOutputGroup(std::string group) { m_params.group = std::move(group); }
    [[nodiscard]] const std::string& OutputGroup() const { return m_params.group; }
    void SetPosition(const glm::vec3& position) { m_position = position; }
    [[nodiscard]] const glm::vec3& Position() const { return m_position; }

    /// Plays the clip from its beginning (stopping what this source played before); nothing without a clip
    /// or an audio system.
    void Play();
    void Stop();
    /// Holds the sound where it is; UnPause plays on from there.
    void Pause();
    void UnPause();

    /// True while the sound is heard: started, not ended or stopped, not paused.
    [[nodiscard]] bool IsPlaying() const;
    /// True while the sound is held by Pause.
    [[nodiscard]] bool IsPaused() const;
    /// Seconds into the clip; 0 when nothing plays.
    [[nodiscard]] float Time() const;
    /// Length of the clip in seconds at pitch 1; 0 without a clip.
    [[nodiscard]] float ClipLength() const { return m_params.clip ? m_params.clip->Length() : 0.0f; }
    /// The channel the sound plays on, -1 when nothing plays.
    [[nodiscard]] int Channel() const;
    /// The sound playing now, for reading its state from the audio system.
    [[nodiscard]] VoiceId Voice() const { return m_voice; }

private:
    [[nodiscard]] std::optional<VoiceState> State() const;

    VoiceParams m_params;
    glm::vec3 m_position{0.0f};
    VoiceId m_voice;
};

} // namespace engine
