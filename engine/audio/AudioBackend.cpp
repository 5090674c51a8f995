/*
 * Plays clips through SDL_mixer channels, or swallows every call when the silent backend is
 * chosen. A start request passes through a cache that resamples the clip once for its pitch step,
 * then hands the finished chunk to the channel. The device is opened and its real output shape
 * read before the mixer backend is built, since every conversion targets that shape. From then on
 * the backend owns the device and the cached chunks, and its destructor gives them up in a fixed
 * order.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace engine {
namespace {

class SilentBackend final : public AudioBackend {
public:
    [[nodiscard]] bool IsDevice() const override { return false; }
    void SetChannelCount(int) override {}
    void Start(int, const AudioClip&, float, bool, float) override {}
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void SetGain(int, float) override {}
};

// Pitch is done by resampling: the clip's samples are declared to SDL's converter at rate x pitch and
// converted to the device rate, so they play faster and higher (or slower and lower). One converted copy is
// kept per clip and pitch step.
class MixerBackend final : public AudioBackend {
public:
    MixerBackend(int frequency, Uint16 format, int channels)
        : m_frequency(frequency), m_format(format), m_channels(channels) {}
    // Channels are halted first because a playing channel still reads its chunk. The chunks are
    // then freed while the mixer is still open, and the audio subsystem, started before the
    // backend was built, goes last.
    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [key, chunk] : m_chunks)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // A copy would free the same chunks and close the device a second time.
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    [[nodiscard]] bool IsDevice() const override { return true; }
    void SetChannelCount(int count) override { Mix_AllocateChannels(count); }
    void Start(int channel, const AudioClip& clip, float pitch, bool loop, float gain) override {
        Mix_Chunk* chunk = ChunkFor(clip, pitch);
        if (chunk == nullptr)
            return;
        // The volume is set before playing so that the first mixed samples already have the new
        // gain, not the one left by the channel's previous sound.
        Mix_Volume(channel, ToMixVolume(gain));
        // SDL_mixer counts repeats after the first play: -1 loops until halted, 0 plays once.
        Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    }
    void Stop(int channel) override { Mix_HaltChannel(channel); }
    void Pause(int channel) override { Mix_Pause(channel); }
    void Resume(int channel) override { Mix_Resume(channel); }
    void SetGain(int channel, float gain) override { Mix_Volume(channel, ToMixVolume(gain)); }

private:
    static constexpr float kPitchSteps = 100.0f;

    // Maps a linear gain to SDL_mixer's 0..128 scale, so 0.5 becomes 64; gains outside 0..1 are
    // clamped first.
    static int ToMixVolume(float gain) {
        return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch) {
        // Pitch is rounded to hundredths to bound the number of copies: 1.234 gives step 123. Zero
        // and negative pitches end at step 1, which is pitch 0.01.
        const int step = std::max(1, static_cast<int>(std::lround(pitch * kPitchSteps)));
        const auto key = std::make_pair(clip.Serial(), step);
        if (auto found = m_chunks.find(key); found != m_chunks.end())
            return found->second;
        // Converts at the rounded pitch, not the requested one, so the cached copy is the same
        // whichever request made it. A failed conversion is not cached and is tried again at the
        // next start.
        Mix_Chunk* chunk = Convert(clip, static_cast<float>(step) / kPitchSteps);
        if (chunk != nullptr)
            m_chunks.emplace(key, chunk);
        return chunk;
    }

    Mix_Chunk* Convert(const AudioClip& clip, float pitch) const {
        // A 44100 Hz clip at pitch 1.5 is declared as 66150 Hz; on a 44100 Hz device it shrinks to
        // two thirds of its frames.
        const int sourceRate = std::max(1, static_cast<int>(std::lround(clip.SampleRate() * pitch)));
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), sourceRate, m_format,
                              static_cast<Uint8>(m_channels), m_frequency) < 0)
            return nullptr;
        const int bytes = static_cast<int>(clip.Samples().size() * sizeof(std::int16_t));
        // SDL converts in place, so the buffer needs room for the largest intermediate size,
        // len_mult times the input. The extra byte keeps the request above zero for an empty clip.
        auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(bytes) * cvt.len_mult + 1));
        if (buffer == nullptr)
            return nullptr;
        std::memcpy(buffer, clip.Samples().data(), static_cast<std::size_t>(bytes));
        cvt.buf = buffer;
        cvt.len = bytes;
        if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) < 0) {
            SDL_free(buffer);
            return nullptr;
        }
        // len_cvt is only filled in by a conversion; without one the input size stands.
        const Uint32 converted = static_cast<Uint32>(cvt.needed != 0 ? cvt.len_cvt : bytes);
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, converted);
        if (chunk == nullptr) {
            SDL_free(buffer);
            return nullptr;
        }
        // Mix_QuickLoad_RAW leaves this flag at 0, with which Mix_FreeChunk would release the
        // chunk but not its samples.
        chunk->allocated = 1; // the chunk owns the converted buffer from here on
        return chunk;
    }

    int m_frequency;
    Uint16 m_format;
    int m_channels;
    std::map<std::pair<std::uint64_t, int>, Mix_Chunk*> m_chunks;
};

} // namespace

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() {
    return std::make_unique<SilentBackend>();
}

Result<std::unique_ptr<AudioBackend>> OpenDeviceAudioBackend(int frequency) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Error{fmt::format("Failed to open audio: {}", SDL_GetError())};
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0) {
        // The message is copied before the subsystem is shut down, as later SDL calls may
        // overwrite it.
        std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Error{fmt::format("Failed to open audio: {}", reason)};
    }
    int opened = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may open with another rate or channel count than asked for, so the actual values
    // are passed on.
    Mix_QuerySpec(&opened, &format, &channels);
    return std::unique_ptr<AudioBackend>(std::make_unique<MixerBackend>(opened, format, channels));
}

} // namespace engine
