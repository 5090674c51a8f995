/*
 * Runs one table of playback checks twice, with an audio device and without, to show that
 * position, end, gain and channel use do not depend on real output. Each check gets a new system
 * and a source holding a one-second tone, and moves time on by calling Update() with seconds, so
 * nothing waits for a real clock. Separate tests cover a system driven by engine frames and a
 * source that outlives its system.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

using engine::AudioClipPtr;
using engine::AudioSource;
using engine::AudioSystem;

constexpr float kTolerance = 1e-4f;
constexpr int kRate = 8000;

// One second of a quiet 440 Hz tone.
AudioClipPtr SecondClip() {
    // As many samples as the rate, in one channel, make the clip exactly 1 s long; the times in
    // the checks below rely on that.
    std::vector<std::int16_t> samples(kRate);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(3000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / kRate));
    return engine::AudioClip::FromSamples("tone", kRate, 1, std::move(samples)).Value();
}

// Reads the gain of the source's voice from the current system, which must exist. -1 stands for a
// voice without state and cannot be mistaken for a gain expected here.
float GainOf(const AudioSource& source) {
    const auto state = AudioSystem::Current()->State(source.Voice());
    return state ? state->gain : -1.0f;
}

struct Feature {
    const char* name;
    // Gets a source that has its clip but has not been played. Checks may change either object
    // freely, as both are made anew for each run.
    std::function<void(AudioSystem&, AudioSource&)> check;
};

const Feature kFeatures[] = {
    {"PlayRunsOnTheClock",
     [](AudioSystem& system, AudioSource& source) {
         source.Play();
         EXPECT_TRUE(source.IsPlaying());
         EXPECT_GE(source.Channel(), 0);
         EXPECT_NEAR(source.Time(), 0.0f, kTolerance);
         system.Update(0.25);
         EXPECT_NEAR(source.Time(), 0.25f, kTolerance);
     }},
    {"EndsAtTheClipLengthAndFreesItsChannel",
     [](AudioSystem& system, AudioSource& source) {
         source.Play();
         // Just short of the 1 s clip; the next step brings the time to 1.001 s and must end the
         // sound.
         system.Update(0.999);
         EXPECT_TRUE(source.IsPlaying());
         system.Update(0.002);
         EXPECT_FALSE(source.IsPlaying());
         // -1 means that the source holds no channel.
         EXPECT_EQ(source.Channel(), -1);
         EXPECT_EQ(system.BusyChannels(), 0);
     }},
    {"StopSilencesAndRewinds",
     [](AudioSystem& system, AudioSource& source) {
         source.Play();
         system.Update(0.5);
         source.Stop();
         EXPECT_FALSE(source.IsPlaying());
         EXPECT_EQ(source.Time(), 0.0f);
         EXPECT_EQ(system.BusyChannels(), 0);
     }},
    {"PlayAgainRestartsOnOneChannel",
     [](AudioSystem& system, AudioSource& source) {
         source.Play();
         system.Update(0.5);
         source.Play();
         EXPECT_NEAR(source.Time(), 0.0f, kTolerance);
         EXPECT_EQ(system.BusyChannels(), 1);
     }},
    {"LoopWrapsAround",
     [](AudioSystem& system, AudioSource& source) {
         source.SetLoop(true);
         source.Play();
         // 1.25 s into a 1 s loop is 0.25 s into the second pass.
         system.Update(1.25);
         EXPECT_TRUE(source.IsPlaying());
         EXPECT_NEAR(source.Time(), 0.25f, kTolerance);
         system.Update(10.0);
         EXPECT_TRUE(source.IsPlaying());
     }},
    {"PauseHoldsThePositionAndResumePlaysOn",
     [](AudioSystem& system, AudioSource& source) {
         source.Play();
         system.Update(0.25);
         source.Pause();
         EXPECT_TRUE(source.IsPaused());
         EXPECT_FALSE(source.IsPlaying());
         // Longer than the whole clip, so a pause that let time run would end the sound.
         system.Update(5.0);
         EXPECT_NEAR(source.Time(), 0.25f, kTolerance);
         source.UnPause();
         EXPECT_TRUE(source.IsPlaying());
         system.Update(0.5);
         EXPECT_NEAR(source.Time(), 0.75f, kTolerance);
         // 0.25 + 0.5 + 0.3 = 1.05 s of playing time: the end is reached as if there had been no
         // pause.
         system.Update(0.3);
         EXPECT_FALSE(source.IsPlaying());
     }},
    {"PitchSpeedsThePositionUp",
     [](AudioSystem& system, AudioSource& source) {
         source.SetPitch(2.0f);
         source.Play();
         system.Update(0.25);
         EXPECT_NEAR(source.Time(), 0.5f, kTolerance);
         // Position moves at twice the clock: (0.25 + 0.26) * 2 = 1.02, past the end after about
         // half a second.
         system.Update(0.26);
         EXPECT_FALSE(source.IsPlaying());
     }},
    {"VolumeAndMuteReachAPlayingSound",
     [](AudioSystem&, AudioSource& source) {
         source.SetVolume(0.5f);
         source.Play();
         // There is no Update() in this check: volume and mute must reach the playing voice at
         // once.
         EXPECT_NEAR(GainOf(source), 0.5f, kTolerance);
         source.SetVolume(3.0f);
         // Volumes above 1 are clamped, in the source as well as in the gain.
         EXPECT_EQ(source.Volume(), 1.0f);
         EXPECT_NEAR(GainOf(source), 1.0f, kTolerance);
         source.SetMute(true);
         EXPECT_EQ(GainOf(source), 0.0f);
         EXPECT_TRUE(source.IsPlaying());
     }},
    {"GroupVolumeScalesItsSourcesAtOnce",
     [](AudioSystem& system, AudioSource& source) {
         source.SetOutputGroup("SFX");
         source.Play();
         ASSERT_TRUE(system.Mixer().SetGroupVolume("SFXVolume", 0.0f).Ok());
         EXPECT_EQ(GainOf(source), 0.0f);
         ASSERT_TRUE(system.Mixer().SetFloat("SFXVolume", -20.0f));
         // -20 dB is a factor of 0.1. With the master at -20 as well, the sum of -40 gives 0.01,
         // and the music group has no say in an SFX source.
         EXPECT_NEAR(GainOf(source), 0.1f, kTolerance);
         ASSERT_TRUE(system.Mixer().SetFloat("MasterVolume", -20.0f));
         EXPECT_NEAR(GainOf(source), 0.01f, kTolerance);
         ASSERT_TRUE(system.Mixer().SetFloat("MusicVolume", -80.0f));
         EXPECT_NEAR(GainOf(source), 0.01f, kTolerance);
     }},
    {"LengthIsTheClipsAndNothingPlaysWithoutAClip",
     [](AudioSystem& system, AudioSource& source) {
         EXPECT_NEAR(source.ClipLength(), 1.0f, kTolerance);
         AudioSource empty;
         EXPECT_EQ(empty.ClipLength(), 0.0f);
         empty.Play();
         EXPECT_FALSE(empty.IsPlaying());
         EXPECT_EQ(system.BusyChannels(), 0);
     }},
    {"ChannelsAreMadeWhenManyPlay",
     [](AudioSystem& system, AudioSource& source) {
         const int initial = system.ChannelCount();
         std::vector<std::unique_ptr<AudioSource>> many;
         std::set<int> channels;
         // One more than twice the initial count, so 9 for 4 channels, forces the system to make
         // new ones.
         for (int i = 0; i < initial * 2 + 1; ++i) {
             many.push_back(std::make_unique<AudioSource>());
             many.back()->SetClip(source.Clip());
             many.back()->Play();
             channels.insert(many.back()->Channel());
         }
         // A channel shared by two sources would make the set smaller than the list.
         EXPECT_EQ(channels.size(), many.size());
         EXPECT_GE(system.ChannelCount(), initial * 2 + 1);
         for (const auto& playing : many)
             EXPECT_TRUE(playing->IsPlaying());
         system.Update(2.0);
         EXPECT_EQ(system.BusyChannels(), 0);
         source.Play();
         // With every channel free again, the lowest is handed out first.
         EXPECT_EQ(source.Channel(), 0);
     }},
};

// The parameters are whether to open a device and an index into kFeatures.
class AudioSourceFeatureTest : public ::testing::TestWithParam<std::tuple<bool, int>> {};

TEST_P(AudioSourceFeatureTest, BehavesTheSameWithAndWithoutADevice) {
    const auto [device, index] = GetParam();
    // Must come before the system opens its device. SDL's dummy driver needs no sound hardware,
    // and the final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioSystem system({.openDevice = device, .initialChannels = 4});
    ASSERT_EQ(system.HasDevice(), device);
    AudioSource source;
    source.SetClip(SecondClip());
    kFeatures[index].check(system, source);
}

// Combine crosses both device settings with every index, so a new table entry is run both ways
// without a change here.
INSTANTIATE_TEST_SUITE_P(Features, AudioSourceFeatureTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Range(0, static_cast<int>(std::size(kFeatures)))),
                         [](const auto& param) {
                             // Gives names such as Silent_LoopWrapsAround. GoogleTest wants them
                             // unique and made of letters, digits and underscores, so that holds
                             // for the table's names too.
                             return std::string(std::get<0>(param.param) ? "Device_" : "Silent_") +
                                    kFeatures[std::get<1>(param.param)].name;
                         });

class AudioSystemEngineTest : public testsupport::EngineFixture {};

TEST_F(AudioSystemEngineTest, PositionsFollowTheEngineClock) {
    AudioSystem system;
    // Once attached, the system gets its time from the engine's frames, and the test does not call
    // Update(). 30 frames are 0.5 s, and 61 pass the end.
    system.AttachTo(GetEngine());
    AudioSource source;
    source.SetClip(SecondClip());
    source.Play();
    Frames(30);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
    Frames(31);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSystemTest, SourcesOutlivingTheirSystemStayQuiet) {
    AudioSource source;
    source.SetClip(SecondClip());
    {
        AudioSystem system;
        // Leaves the source with a voice from a system that is destroyed at the end of this block.
        source.Play();
        ASSERT_TRUE(source.IsPlaying());
    }
    EXPECT_FALSE(source.IsPlaying());
    // The old voice must not be taken for one of the new system's, and stopping it must leave the
    // new system alone.
    AudioSystem next;
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();
    EXPECT_EQ(next.BusyChannels(), 0);
}

} // namespace
