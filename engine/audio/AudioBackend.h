#pragma once

#include "engine/core/Result.h"

#include <memory>

namespace engine {

class AudioClip;

/// What actually makes sound on numbered channels. The audio system decides which channel plays what and
/// keeps every playback position itself, so the device and the silent backend behave alike.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// True when samples reach an audio device.
    [[nodiscard]] virtual bool IsDevice() const = 0;
    /// Makes channels 0..count-1 usable; only ever grows.
    virtual void SetChannelCount(int count) = 0;
    /// Starts a clip from its beginning on a channel, resampled for the pitch, at a linear gain 0..1.
    virtual void Start(int channel, const AudioClip& clip, float pitch, bool loop, float gain) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void SetGain(int channel, float gain) = 0;
};

/// A backend that plays nothing (headless runs, tests, a machine without sound).
[[nodiscard]] std::unique_ptr<AudioBackend> MakeSilentAudioBackend();

/// Opens the audio device through SDL_mixer at the given output rate; the error says what SDL refused.
[[nodiscard]] Result<std::unique_ptr<AudioBackend>> OpenDeviceAudioBackend(int frequency);

} // namespace engine
