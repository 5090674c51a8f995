#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioBackend;
class Engine;

/// How the audio system starts.
struct AudioSettings {
    /// Open the audio device (windowed runs); headless runs and tests keep it closed.
    bool openDevice = false;
    /// Output rate of the device, in Hz.
    int frequency = 44100;
    /// Channels made up front; more are made whenever every one is busy.
    int initialChannels = 8;
};

/// One playing sound, by channel and generation; a finished sound's id stops answering. Zero is none.
struct VoiceId {
    std::uint64_t system = 0;
    std::uint32_t channel = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

/// What a sound is started with.
struct VoiceParams {
    AudioClipPtr clip;
    float volume = 1.0f; ///< 0..1, before the group's gain
    float pitch = 1.0f;  ///< playback speed and pitch, 0.1..3
    bool loop = false;
    bool mute = false;
    std::string group; ///< mixer group; empty or unknown plays through the root group
};

/// A sound's state as its owner reads it.
struct VoiceState {
    double time = 0.0; ///< seconds into the clip
    bool paused = false;
    int channel = -1;
    float gain = 0.0f; ///< linear gain the channel plays at: volume x mute x group gains
};

/// The sound of the run: channels made on demand, the mixer, and a clip cache. Playback positions are
/// kept here on the engine's unscaled clock, the same with or without a device, so headless runs see
/// sounds start, end and loop exactly as a windowed run does. The newest system is the current one;
/// destroying it leaves none current, and sources then stay quiet.
class AudioSystem {
public:
    explicit AudioSystem(AudioSettings settings = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The system sources play on, or null while none exists.
    [[nodiscard]] static AudioSystem* Current();

    /// Advances every position once per frame by the engine's unscaled frame time (at the input phase).
    void AttachTo(Engine& engine);
    /// Advances every playing sound by the given seconds; sounds that reach their end stop.
    void Update(double seconds);

    /// True when an audio device is open (the device was asked for and SDL opened it).
    [[nodiscard]] bool HasDevice() const;
    [[nodiscard]] AudioMixer& Mixer() { return m_mixer; }

    /// A clip by resource path, decoded once and then shared.
    [[nodiscard]] Result<AudioClipPtr> LoadClip(std::string_view path);

    /// Starts a sound on a free channel (making more when all are busy); none without a clip.
    VoiceId Play(const VoiceParams& params);
    void Stop(VoiceId id);
    void Pause(VoiceId id);
    void Resume(VoiceId id);
    /// Changes a playing sound's volume and mute at once.
    void SetVolume(VoiceId id, float volume, bool mute);
    /// The state of a sound still playing or paused, none once it ended or was stopped.
    [[nodiscard]] std::optional<VoiceState> State(VoiceId id) const;

    [[nodiscard]] int ChannelCount() const { return static_cast<int>(m_voices.size()); }
    [[nodiscard]] int BusyChannels() const;

private:
    struct Voice {
        std::uint32_t generation = 1;
        bool active = false;
        bool paused = false;
        double time = 0.0;
        VoiceParams params;
    };
    [[nodiscard]] Voice* Find(VoiceId id);
    [[nodiscard]] const Voice* Find(VoiceId id) const;
    [[nodiscard]] int FreeChannel();
    void Release(std::size_t channel);
    [[nodiscard]] float GainOf(const VoiceParams& params) const;
    void ApplyGains();

    std::uint64_t m_serial;
    std::unique_ptr<AudioBackend> m_backend;
    AudioMixer m_mixer;
    std::vector<Voice> m_voices;
    std::map<std::string, AudioClipPtr, std::less<>> m_clips;
    Engine* m_engine = nullptr;
    std::uint32_t m_hook = 0;
};

} // namespace engine
