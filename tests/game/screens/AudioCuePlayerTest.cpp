/*
 * Checks the path of a sound from a cue to a channel of the audio system. A clip group chooses the
 * next clip, a cue event channel carries the request, and the manager takes one emitter from its
 * pool for each group of the cue; an emitter goes back when its clip ends. The pool's list of free
 * emitters and the count of busy channels are the two measures most player tests compare as time
 * runs. The last tests cover the scene components that raise a cue and apply a configuration.
 */
#include "game/screens/AudioManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

#include "tests/support/AudioTestKit.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game::SequenceMode;

/// The indices a group of `clipCount` clips plays over `plays` choices.
std::vector<int> Choices(SequenceMode mode, int clipCount, int plays) {
    game::AudioClipsGroup group;
    group.sequenceMode = mode;
    for (int i = 0; i < clipCount; ++i)
        group.audioClips.push_back(testsupport::SilentClip("c" + std::to_string(i), 0.1f));
    std::vector<int> indices;
    for (int i = 0; i < plays; ++i) {
        engine::AudioClipPtr clip = group.GetNextClip();
        // Clips are named "c" plus their index, so dropping the first letter gives the index back:
        // "c2" becomes 2. A null clip becomes -1, which no expected list contains.
        indices.push_back(clip ? std::stoi(clip->Name().substr(1)) : -1);
    }
    return indices;
}

TEST(AudioClipsGroupTest, SequentialWrapsAndOneClipAlwaysPlays) {
    struct Case {
        SequenceMode mode;
        int clips;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {SequenceMode::Sequential, 3, {0, 1, 2, 0, 1, 2, 0}},
        {SequenceMode::Sequential, 1, {0, 0, 0}},
        {SequenceMode::Random, 1, {0, 0, 0}},
        {SequenceMode::RandomNoImmediateRepeat, 1, {0, 0, 0}},
    };
    // The length of the expected list sets how many choices are made. Seven choices from three
    // clips go round twice and begin a third round, so the wrap is seen more than once.
    for (const Case& c : cases)
        EXPECT_EQ(Choices(c.mode, c.clips, static_cast<int>(c.expected.size())), c.expected)
            << "mode " << static_cast<int>(c.mode) << ", " << c.clips << " clips";
}

TEST(AudioClipsGroupTest, NoImmediateRepeatAlternatesTwoClips) {
    // With two clips, never repeating the last one leaves a single possible choice each time, so
    // the order must alternate whichever clip comes first.
    const std::vector<int> indices = Choices(SequenceMode::RandomNoImmediateRepeat, 2, 12);
    for (std::size_t i = 1; i < indices.size(); ++i)
        EXPECT_NE(indices[i], indices[i - 1]) << "choice " << i;
}

TEST(AudioClipsGroupTest, RandomStaysInRangeAndReachesEveryClip) {
    // If the draws are even, the chance that 60 of them miss one of three clips is about 3 *
    // (2/3)^60, under one in a billion, so the test does not depend on a seed.
    const std::vector<int> indices = Choices(SequenceMode::Random, 3, 60);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(std::find(indices.begin(), indices.end(), i), indices.end()) << "clip " << i;
    for (int index : indices)
        EXPECT_TRUE(index >= 0 && index < 3);
}

TEST(AudioClipsGroupTest, AnEmptyGroupPlaysNothingAndSaysSo) {
    testsupport::LogCapture log;
    game::AudioClipsGroup group;
    EXPECT_EQ(group.GetNextClip(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(AudioCueEventChannelTest, ARequestNobodyHearsIsDroppedWithAWarning) {
    testsupport::LogCapture log;
    game::AudioCueEventChannelSO channel;
    auto cue = testsupport::CueOf("lonely", {0.1f});
    game::AudioConfigurationSO config;
    channel.RaiseEvent(cue.get(), &config, glm::vec3(0.0f));
    EXPECT_TRUE(log.Contains("An AudioCue was requested, but nobody picked it up. Check why there is no "
                             "AudioManager already loaded, and make sure it's listening on this AudioCue "
                             "Event channel."));
}

// Runs a real manager on the engine's clock. The channels and the configuration belong to the
// fixture, so tests raise cues as game code would, through the channel and not by calling the
// manager.
class AudioCuePlayerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        m_audio.AttachTo(GetEngine());
        engine::GameObject* object = engine::GameObject::Create("Audio");
        // The object stays inactive until both channels are set, so the manager does not become
        // active with null channels.
        object->SetActive(false);
        m_manager = object->AddComponent<game::AudioManager>();
        m_manager->_SFXEventChannel = &m_sfx;
        m_manager->_musicEventChannel = &m_music;
        object->SetActive(true);
        m_manager->Init();
        m_pool = m_manager->_pool;
    }
    void Raise(game::AudioCueSO& cue) { m_sfx.RaiseEvent(&cue, &m_config, glm::vec3(0.0f)); }
    // Counts the free emitters only. An emitter in use has left this list, so ten minus this
    // number is what is playing while the pool has not grown.
    [[nodiscard]] std::size_t Waiting() const { return m_pool->Available.size(); }

    engine::AudioSystem m_audio{engine::AudioSettings{}};
    game::AudioCueEventChannelSO m_sfx;
    game::AudioCueEventChannelSO m_music;
    game::AudioConfigurationSO m_config;
    game::AudioManager* m_manager = nullptr;
    game::SoundEmitterPoolSO* m_pool = nullptr;
};

TEST_F(AudioCuePlayerTest, TwoGroupsPlayAtOnceAndEachReturnsAtItsOwnEnd) {
    ASSERT_EQ(Waiting(), 10u);
    auto cue = testsupport::CueOf("pair", {0.5f, 1.0f});
    Raise(*cue);
    EXPECT_EQ(Waiting(), 8u);
    EXPECT_EQ(m_audio.BusyChannels(), 2);
    // At 0.75 s the 0.5 s clip is over and the 1.0 s clip still plays, so one of the two emitters
    // is back. At 1.25 s both are.
    RunSeconds(0.75);
    EXPECT_EQ(Waiting(), 9u);
    RunSeconds(0.5);
    EXPECT_EQ(Waiting(), 10u);
    for (const auto& emitter : m_pool->Available)
        EXPECT_FALSE(emitter->IsInUse());
}

TEST_F(AudioCuePlayerTest, AnEleventhSoundMakesAnEmitterThatStaysInThePool) {
    auto cue = testsupport::CueOf("tick", {0.2f});
    // The pool starts with ten emitters, so the eleventh request finds none free. The one made for
    // it joins the others at its end, which leaves eleven waiting.
    for (int i = 0; i < 11; ++i)
        Raise(*cue);
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(m_audio.BusyChannels(), 11);
    RunSeconds(0.5);
    EXPECT_EQ(Waiting(), 11u);
}

TEST_F(AudioCuePlayerTest, ALoopingCueKeepsItsEmitter) {
    auto cue = testsupport::CueOf("hum", {0.2f}, true);
    Raise(*cue);
    // One second is five lengths of the 0.2 s clip, so an emitter that went back at the clip's
    // first end would show here.
    RunSeconds(1.0);
    EXPECT_EQ(Waiting(), 9u);
    EXPECT_EQ(m_audio.BusyChannels(), 1);
}

TEST_F(AudioCuePlayerTest, ACueWithoutGroupsPlaysNothingAndSaysSo) {
    testsupport::LogCapture log;
    game::AudioCueSO empty;
    Raise(empty);
    EXPECT_EQ(Waiting(), 10u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(AudioCuePlayerTest, AMusicEndWatchWaitsOutAPause) {
    engine::Ref<game::SoundEmitter> emitter = m_manager->RequestSoundEmitter();
    int finished = 0;
    emitter->OnSoundFinishedPlaying.Add([&finished](game::SoundEmitter*) { ++finished; });
    emitter->PlayMusicClip(testsupport::SilentClip("song", 2.0f), m_config, false, glm::vec3(0.0f));
    // One second of the 2 s song plays before the pause. The 5 s pause is longer than the whole
    // song, so a watch on plain elapsed time would fire during it. After the resume, 0.9 s brings
    // the played time to 1.9 s, and 0.2 s more to 2.1 s, past the end.
    RunSeconds(1.0);
    emitter->Pause();
    RunSeconds(5.0);
    EXPECT_EQ(finished, 0);
    emitter->Resume();
    RunSeconds(0.9);
    EXPECT_EQ(finished, 0);
    RunSeconds(0.2);
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioCuePlayerTest, ADestroyedEmitterStopsQuietly) {
    testsupport::LogCapture log;
    // The back of the free list is the emitter the next request takes. The assert after the raise
    // confirms this, since otherwise the test would destroy an idle one.
    engine::Ref<game::SoundEmitter> next = m_pool->Available.back();
    auto cue = testsupport::CueOf("knock", {1.0f});
    Raise(*cue);
    ASSERT_TRUE(next->IsInUse());
    engine::Destroy(&next->GetGameObject());
    Frames(1);
    EXPECT_EQ(m_audio.BusyChannels(), 0);
    RunSeconds(1.5); // its end would have come now; nothing reports it
    // Nine, not ten: the destroyed emitter does not return to the free list, and no replacement is
    // made for it.
    EXPECT_EQ(Waiting(), 9u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(AudioCuePlayerTest, GroupVolumesGoThroughTheExposedParameters) {
    testsupport::LogCapture log;
    m_manager->SetGroupVolume("MusicVolume", 0.5f);
    // Half volume is stored as -40, not the roughly -6 dB that 20 * log10(0.5) would give. Code
    // that reads the mixer directly must expect this scale; GetGroupVolume turns it back into 0.5.
    EXPECT_FLOAT_EQ(*m_audio.Mixer().GetFloat("MusicVolume"), -40.0f);
    EXPECT_FLOAT_EQ(m_manager->GetGroupVolume("MusicVolume"), 0.5f);
    m_manager->SetGroupVolume("NoSuchVolume", 0.5f);
    EXPECT_FLOAT_EQ(m_manager->GetGroupVolume("NoSuchVolume"), 0.0f);
    // Setting and reading the unknown parameter log two errors between them, and the read falls
    // back to 0.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

} // namespace

namespace {

class AudioSceneComponentTest : public testsupport::EngineFixture {};

TEST_F(AudioSceneComponentTest, AnAudioCueRaisesAtStartAndOnEveryCallAtItsPosition) {
    game::AudioCueEventChannelSO channel;
    std::vector<glm::vec3> heard;
    channel.OnAudioCueRequested.Add(
        [&heard](game::AudioCueSO*, game::AudioConfigurationSO*, glm::vec3 at) { heard.push_back(at); });
    auto cue = testsupport::CueOf("chime", {0.1f});
    game::AudioConfigurationSO config;
    engine::GameObject* object = engine::GameObject::Create("Chime");
    // Kept inactive so that the cue, the channel and the play-on-start flag are all in place
    // before the component starts.
    object->SetActive(false);
    object->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    auto* audioCue = object->AddComponent<game::AudioCue>();
    audioCue->_audioCue = cue.get();
    audioCue->_audioCueEventChannel = &channel;
    audioCue->_audioConfiguration = &config;
    audioCue->_playOnStart = true;
    object->SetActive(true);
    Frames(1);
    audioCue->PlayAudioCue();
    // One request comes from the start during the first frame, the other from the direct call.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(AudioSceneComponentTest, AConfigApplierSetsTheEmitterOnItsObject) {
    game::AudioConfigurationSO config;
    config.OutputAudioMixerGroup = "SFX";
    config.Volume = 0.25f;
    config.Mute = true;
    engine::GameObject* object = engine::GameObject::Create("Emitter");
    auto* emitter = object->AddComponent<game::SoundEmitter>();
    auto* applier = object->AddComponent<game::AudioConfigApplier>();
    applier->config = &config;
    // The configuration is assigned after the component was added, so the test gives it a frame
    // before reading the emitter's source.
    Frames(1);
    EXPECT_EQ(emitter->_audioSource.OutputGroup(), "SFX");
    EXPECT_FLOAT_EQ(emitter->_audioSource.Volume(), 0.25f);
    EXPECT_TRUE(emitter->_audioSource.Mute());
}

} // namespace
