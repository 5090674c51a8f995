#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A decoded sound: 16-bit samples, interleaved by channel, at the clip's own sample rate. Immutable once
/// made, shared by every source that plays it.
class AudioClip {
public:
    /// A clip from samples already in memory; the error says what is wrong with the shape.
    [[nodiscard]] static Result<std::shared_ptr<const AudioClip>>
    FromSamples(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    /// Decodes a WAV file's bytes (any format SDL reads, converted to 16-bit).
    [[nodiscard]] static Result<std::shared_ptr<const AudioClip>>
    FromWav(std::string name, std::span<const std::uint8_t> bytes);
    /// Loads a clip by resource path ("Audio/ball_hit_0", the ".wav" may be left out).
    [[nodiscard]] static Result<std::shared_ptr<const AudioClip>> Load(std::string_view path);

    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] int SampleRate() const { return m_sampleRate; }
    [[nodiscard]] int Channels() const { return m_channels; }
    /// Sample frames (one sample per channel each).
    [[nodiscard]] std::size_t Frames() const {
        return m_samples.size() / static_cast<std::size_t>(m_channels);
    }
    /// Length in seconds at pitch 1.
    [[nodiscard]] float Length() const;
    [[nodiscard]] const std::vector<std::int16_t>& Samples() const { return m_samples; }
    /// A number unique to this clip for the whole run (caches key on it, never on the address).
    [[nodiscard]] std::uint64_t Serial() const { return m_serial; }

private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    std::string m_name;
    int m_sampleRate;
    int m_channels;
    std::vector<std::int16_t> m_samples;
    std::uint64_t m_serial;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
