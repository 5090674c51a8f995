/*
 * Checks how the mixer turns volumes from 0 to 1 into decibels, which parameter names it accepts,
 * and how group gains combine. Volumes are set through named parameters, while GroupGain() takes
 * group names and gives the linear factor for a sound in that group.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioMixer;

TEST(AudioMixerTest, NormalisedVolumesMapToDecibels) {
    const struct {
        // The mapping is linear in decibels, mixer = 80 * normalized - 80, so 0.25 gives -60. Both
        // directions are checked on the same pairs.
        float normalized;
        float mixer;
    } cases[] = {{1.0f, 0.0f}, {0.0f, -80.0f}, {0.5f, -40.0f}, {0.25f, -60.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(AudioMixer::NormalizedToMixerValue(c.normalized), c.mixer) << c.normalized;
        EXPECT_FLOAT_EQ(AudioMixer::MixerValueToNormalized(c.mixer), c.normalized) << c.mixer;
    }
}

TEST(AudioMixerTest, ExposesTheThreeGroupVolumes) {
    AudioMixer mixer;
    EXPECT_EQ(mixer.ExposedParameters(),
              (std::vector<std::string>{"MasterVolume", "MusicVolume", "SFXVolume"}));
    for (const auto& parameter : mixer.ExposedParameters()) {
        EXPECT_FLOAT_EQ(mixer.GetGroupVolume(parameter).Value(), 1.0f) << parameter;
        ASSERT_TRUE(mixer.SetGroupVolume(parameter, 0.5f).Ok());
        EXPECT_FLOAT_EQ(mixer.GetFloat(parameter).value(), -40.0f);
        EXPECT_FLOAT_EQ(mixer.GetGroupVolume(parameter).Value(), 0.5f);
    }
}

TEST(AudioMixerTest, RefusesParametersItDoesNotExpose) {
    AudioMixer mixer;
    int changes = 0;
    // Counts change notices, to show that a refused set does not send one.
    mixer.SetChangedCallback([&changes] { ++changes; });
    for (const char* name : {"Volume", "SFX", ""}) {
        EXPECT_FALSE(mixer.SetGroupVolume(name, 0.5f).Ok()) << name;
        EXPECT_FALSE(mixer.GetGroupVolume(name).Ok()) << name;
        EXPECT_FALSE(mixer.GetFloat(name).has_value()) << name;
    }
    EXPECT_EQ(changes, 0);
    EXPECT_NE(mixer.GetGroupVolume("Volume").ErrorMessage().find("Volume"), std::string::npos);
}

TEST(AudioMixerTest, GroupGainMultipliesDownTheTree) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", -6.0f));
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -14.0f));
    // Decibels add up down the tree: -6 - 14 = -20, and 10^(-20 / 20) = 0.1.
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.1f, 1e-4f);
    EXPECT_NEAR(mixer.GroupGain("SFX"), mixer.GroupGain("Master"), 1e-6f);
    // An unknown group falls back to the master's gain and is not silenced.
    EXPECT_NEAR(mixer.GroupGain("NoSuchGroup"), mixer.GroupGain("Master"), 1e-6f);
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", -200.0f));
    EXPECT_FLOAT_EQ(mixer.GetFloat("MasterVolume").value(), AudioMixer::kMinDb);
    // At the floor the gain is exactly 0, not just very small, and it silences the groups below.
    EXPECT_EQ(mixer.GroupGain("Music"), 0.0f);
}

} // namespace
