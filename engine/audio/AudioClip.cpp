/*
 * Turns WAV bytes or raw samples into immutable, shared clips. Loading finds the resource,
 * decoding converts it to 16-bit samples, and both end in the one factory that checks the shape
 * before a clip is constructed. The other methods and the users of a clip can therefore rely on a
 * positive rate, 1 to 8 channels and whole frames. Failures come back as errors that carry the
 * clip's name or the resource loader's message.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Resources.h"

#include <SDL.h>
#include <fmt/format.h>

#include <atomic>
#include <cstring>

namespace engine {
namespace {

constexpr int kMaxChannels = 8;

// The atomic counter keeps numbers distinct even when clips are made on several threads. It starts
// at 1, so 0 is not handed out first.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Converts decoded audio of any SDL format to 16-bit samples at the same rate and channel count.
Result<std::vector<std::int16_t>> ToS16(const SDL_AudioSpec& shape, const Uint8* data, Uint32 length) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, shape.format, shape.channels, shape.freq, AUDIO_S16SYS, shape.channels,
                          shape.freq) < 0)
        return Error{SDL_GetError()};
    // The conversion runs in place and may grow the data: 1000 bytes of 8-bit mono become 2000
    // bytes, hence 1000 samples.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) < 0)
        return Error{SDL_GetError()};
    const int bytes = cvt.needed != 0 ? cvt.len_cvt : static_cast<int>(length);
    // The division drops an odd trailing byte, and the copy below uses the rounded size.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : m_name(std::move(name)), m_sampleRate(sampleRate), m_channels(channels), m_samples(std::move(samples)),
      m_serial(NextSerial()) {}

float AudioClip::Length() const {
    // Dividing as double keeps long clips exact until the final narrowing; 66150 frames at 44100
    // Hz give 1.5 seconds.
    return static_cast<float>(static_cast<double>(Frames()) / m_sampleRate);
}

Result<AudioClipPtr> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                            std::vector<std::int16_t> samples) {
    if (sampleRate <= 0)
        return Error{fmt::format("Audio clip '{}': sample rate {} is not positive", name, sampleRate)};
    if (channels < 1 || channels > kMaxChannels)
        return Error{
            fmt::format("Audio clip '{}': {} channels is not 1 to {}", name, channels, kMaxChannels)};
    // Five samples in stereo are refused, as the last frame would lack a channel. No samples at
    // all pass, giving a clip of length 0.
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        return Error{
            fmt::format("Audio clip '{}': {} samples do not fill whole frames", name, samples.size())};
    // The constructor is private, so std::make_shared could not reach it.
    return AudioClipPtr(new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

Result<AudioClipPtr> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec shape;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the stream itself, on failure too, so it is not closed here.
    if (stream == nullptr || SDL_LoadWAV_RW(stream, 1, &shape, &data, &length) == nullptr)
        return Error{fmt::format("Failed to decode audio clip '{}': {}", name, SDL_GetError())};
    auto samples = ToS16(shape, data, length);
    // The samples have been copied by now, so SDL's buffer is released before the error check and
    // neither path leaks it.
    SDL_FreeWAV(data);
    if (!samples)
        return Error{fmt::format("Failed to decode audio clip '{}': {}", name, samples.ErrorMessage())};
    return FromSamples(std::move(name), shape.freq, shape.channels, std::move(samples).Value());
}

Result<AudioClipPtr> AudioClip::Load(std::string_view path) {
    const std::string withExtension = std::string(path) + ".wav";
    // An exact match wins over the name with ".wav" added. The view may point into withExtension,
    // which must stay alive until the bytes are loaded.
    const std::string_view resource = Resources::Exists(path) ? path : std::string_view(withExtension);
    auto bytes = Resources::LoadBytes(resource);
    if (!bytes)
        return Error{bytes.ErrorMessage()};
    return FromWav(std::string(path), bytes.Value());
}

} // namespace engine
