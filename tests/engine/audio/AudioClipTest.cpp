/*
 * Builds small WAV files in memory and feeds them to the clip decoder, then checks the 16-bit
 * samples, the frame counts and the errors that come back. Wav() writes a header to match the
 * given format and appends the sample bytes untouched, so a test controls exactly what the decoder
 * reads. Failures arrive as results with a message, which is why tests check Ok() before they use
 * Value().
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Writes the lowest byte first, as WAV requires, whatever the byte order of the machine: 36
// becomes 36, 0, 0, 0.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A PCM WAV file of the given bit depth holding the given raw sample bytes.
std::vector<std::uint8_t> Wav(int rate, int channels, int bits, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    const auto append = [&out](const char* tag) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(tag[i]));
    };
    append("RIFF");
    // The RIFF size leaves out its own tag and size field: a 44-byte header less 8 gives 36, plus
    // the data.
    Put32(out, static_cast<std::uint32_t>(36 + data.size()));
    append("WAVE");
    append("fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, and below it bytes per frame. For 22050 Hz, 2 channels and 16 bits these
    // are 88200 and 4.
    Put32(out, static_cast<std::uint32_t>(rate * channels * bits / 8));
    Put16(out, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(out, static_cast<std::uint16_t>(bits));
    append("data");
    Put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(AudioClipTest, DecodesSixteenBitWavAsWritten) {
    const std::vector<std::uint8_t> data = {0x00, 0x00, 0xff, 0x7f, 0x00, 0x80, 0x10, 0x00};
    auto clip = engine::AudioClip::FromWav("four", Wav(22050, 2, 16, data));
    ASSERT_TRUE(clip.Ok()) << clip.ErrorMessage();
    EXPECT_EQ(clip.Value()->Channels(), 2);
    // A frame holds one sample for each channel: 8 bytes / (2 channels * 2 bytes) = 2. The length
    // below counts frames too, not samples.
    EXPECT_EQ(clip.Value()->Frames(), 2u);
    EXPECT_EQ(clip.Value()->Samples(), (std::vector<std::int16_t>{0, 32767, -32768, 16}));
    EXPECT_FLOAT_EQ(clip.Value()->Length(), 2.0f / 22050.0f);
}

TEST(AudioClipTest, ConvertsEightBitWavToSixteen) {
    auto clip = engine::AudioClip::FromWav("bytes", Wav(8000, 1, 8, {0x80, 0xff, 0x00}));
    ASSERT_TRUE(clip.Ok()) << clip.ErrorMessage();
    ASSERT_EQ(clip.Value()->Frames(), 3u);
    // Eight-bit WAV is unsigned with silence at 128, so 0x80 must become 0 and 0x00 the lowest
    // value. The top is checked loosely, since 127 * 256 is 32512 and not 32767.
    EXPECT_EQ(clip.Value()->Samples()[0], 0);
    EXPECT_GT(clip.Value()->Samples()[1], 32000);
    EXPECT_EQ(clip.Value()->Samples()[2], -32768);
}

TEST(AudioClipTest, RefusesWhatIsNotASound) {
    const std::string text = "not a sound at all, just some text";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    auto clip = engine::AudioClip::FromWav("text", bytes);
    ASSERT_FALSE(clip.Ok());
    EXPECT_NE(clip.ErrorMessage().find("'text'"), std::string::npos);
    // Three samples cannot fill whole frames of two channels, and a rate of 0 would give no
    // length.
    EXPECT_FALSE(engine::AudioClip::FromSamples("odd", 8000, 2, {1, 2, 3}).Ok());
    EXPECT_FALSE(engine::AudioClip::FromSamples("rate", 0, 1, {}).Ok());
}

TEST(AudioClipTest, LoadNamesAMissingResource) {
    auto clip = engine::AudioClip::Load("Audio/no_such_sound");
    ASSERT_FALSE(clip.Ok());
    EXPECT_NE(clip.ErrorMessage().find("Audio/no_such_sound"), std::string::npos);
}

} // namespace
