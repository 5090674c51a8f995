/*
 * Checks the facade through which the game asks for its sounds. Effects go out as cue requests on
 * a channel, where the fixture records their names, while music is observed on the player's own
 * emitter: its clip, time and volume. The static sound and music switches decide whether anything
 * plays, so the fixture turns both on before each test and off afterwards. Tests get their player
 * from Start, which wires it fully before activating it; the music tests then step time around a 2
 * s start delay and 3 s fades.
 */
#include "game/screens/AudioPlayer.h"

#include "engine/core/InstallSlot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "game/foundation/model/ApplicationModel.h"

#include "tests/support/AudioTestKit.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::AudioPlayer;

class AudioPlayerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The switches are static, so they outlive a test. Setting them here gives each test the
        // same start, whatever the one before did.
        game::ApplicationModel::SFXOn = 1;
        game::ApplicationModel::MusicOn = 1;
        m_audio.AttachTo(GetEngine());
        m_sfx.OnAudioCueRequested.Add([this](game::AudioCueSO* cue, game::AudioConfigurationSO*, glm::vec3) {
            m_raised.push_back(cue->Name());
        });
        // The list lengths matter to the table of graded cues: six ball sounds make index 5 the
        // highest, five cushion sounds index 4, and four pocket or strike sounds index 3. Changing
        // a count moves the clamps the table expects.
        MakeList(m_player.collision_billards, "ball", 6);
        MakeList(m_player.collision_tables, "cushion", 5);
        MakeList(m_player.pocketeds, "pocket", 4);
        MakeList(m_player.cue_strikes, "strike", 4);
        MakeList(m_player.combos, "combo", 5);
        MakeList(m_player.combo_specials, "special", 5);
        // Two groups make two music tracks, whose clips are then called "music_0" and "music_1".
        // At 20 s each and looping, no track runs out during a test.
        m_player.musicAudioCue = Own(testsupport::CueOf("music", {20.0f, 20.0f}, true));
        m_player.game_finish_halo = Own(testsupport::CueOf("halo", {0.1f}));
        m_player.game_complete_crown_show = Own(testsupport::CueOf("crown", {0.1f}));
        m_player.button_click = Own(testsupport::CueOf("click", {0.1f}));
    }
    void TearDown() override {
        // The engine comes down while the switches are still on; only then are they cleared, so
        // nothing leaks into a later test.
        EngineFixture::TearDown();
        game::ApplicationModel::SFXOn = 0;
        game::ApplicationModel::MusicOn = 0;
    }

    /// Creates the sound object: a cue player and the facade wired to this fixture's channels.
    AudioPlayer* Start(const std::function<void(AudioPlayer&)>& setUp = {}) {
        engine::GameObject* object = engine::GameObject::Create("Sound");
        // Inactive while it is being wired, so that the manager and the player find their channels
        // and cues when the object wakes.
        object->SetActive(false);
        auto* manager = object->AddComponent<game::AudioManager>();
        manager->_SFXEventChannel = &m_sfx;
        auto* player = object->AddComponent<AudioPlayer>();
        // The standard cues go in first, so a test's setUp can then clear or replace one of them
        // before the player becomes active.
        CopyCues(*player);
        if (setUp)
            setUp(*player);
        object->SetActive(true);
        Frames(1);
        return player;
    }
    void CopyCues(AudioPlayer& player) {
        player.sfxEventSO = &m_sfx;
        player.sfxAudioConfigurationSO = &m_sfxConfig;
        player.musicAudioConfigurationSO = &m_musicConfig;
        // The six lists are copied through member pointers. The copies hold plain pointers to the
        // same cues, so several players can share them as long as the fixture lives.
        for (auto field :
             {&AudioPlayer::collision_billards, &AudioPlayer::collision_tables, &AudioPlayer::pocketeds,
              &AudioPlayer::cue_strikes, &AudioPlayer::combos, &AudioPlayer::combo_specials})
            player.*field = m_player.*field;
        player.musicAudioCue = m_player.musicAudioCue;
        player.game_finish_halo = m_player.game_finish_halo;
        player.game_complete_crown_show = m_player.game_complete_crown_show;
        player.button_click = m_player.button_click;
    }
    game::AudioCueSO* Own(std::unique_ptr<game::AudioCueSO> cue) {
        // The vector may move its unique pointers as it grows, but the cues stay where they are,
        // so pointers handed out earlier remain valid.
        m_cues.push_back(std::move(cue));
        return m_cues.back().get();
    }
    void MakeList(std::vector<game::AudioCueSO*>& list, const std::string& name, int count) {
        for (int i = 0; i < count; ++i)
            list.push_back(Own(testsupport::CueOf(name + std::to_string(i), {0.1f})));
    }
    // Dereferences the emitter unchecked, so it is only for players that came from Start.
    [[nodiscard]] game::SoundEmitter& Music(AudioPlayer& player) { return *player.musicSoundEmitter.Get(); }
    [[nodiscard]] std::string MusicClip(AudioPlayer& player) {
        const auto& clip = Music(player)._audioSource.Clip();
        // The clip is reported only while the emitter is in use. An empty string therefore means
        // that no music is active, even if the source still holds a clip.
        return Music(player).IsInUse() && clip ? clip->Name() : "";
    }

    engine::AudioSystem m_audio{engine::AudioSettings{}};
    game::AudioCueEventChannelSO m_sfx;
    game::AudioConfigurationSO m_sfxConfig;
    game::AudioConfigurationSO m_musicConfig;
    // Owns the cues that the lists and players only point to, and must therefore outlive their
    // use.
    std::vector<std::unique_ptr<game::AudioCueSO>> m_cues;
    AudioPlayer m_player; // holds the lists only; never on an object
    std::vector<std::string> m_raised;
};

TEST_F(AudioPlayerTest, GradedCuesFollowTheirIndexFormulasWithClamps) {
    AudioPlayer* player = Start();
    struct Case {
        const char* what;
        std::function<void()> play;
        std::vector<std::string> raised;
    };
    // Each group of rows probes a zero or low value, a middle one and one beyond the list. A knock
    // of 0 or less is silent, whereas a cushion hit of 0 or less still plays the first sound. The
    // combo rows agree with 7 mod 5 = 2 for the combo list and 7 - 3 = 4 for the specials, which
    // start at combo 3.
    const Case cases[] = {
        {"knock 0", [&] { player->PlayCollisionBillard(0.0f); }, {}},
        {"knock -1", [&] { player->PlayCollisionBillard(-1.0f); }, {}},
        {"knock 0.6", [&] { player->PlayCollisionBillard(0.6f); }, {"ball0"}},
        {"knock 1", [&] { player->PlayCollisionBillard(1.0f); }, {"ball1"}},
        {"knock 3.4", [&] { player->PlayCollisionBillard(3.4f); }, {"ball5"}},
        {"knock 99", [&] { player->PlayCollisionBillard(99.0f); }, {"ball5"}},
        {"cushion 0", [&] { player->PlayCollisionTable(0.0f); }, {"cushion0"}},
        {"cushion -2", [&] { player->PlayCollisionTable(-2.0f); }, {"cushion0"}},
        {"cushion 4", [&] { player->PlayCollisionTable(4.0f); }, {"cushion3"}},
        {"cushion 99", [&] { player->PlayCollisionTable(99.0f); }, {"cushion4"}},
        {"pocket 0", [&] { player->PlayPocketed(0.0f); }, {"pocket0"}},
        {"pocket 1.4", [&] { player->PlayPocketed(1.4f); }, {"pocket2"}},
        {"pocket 9", [&] { player->PlayPocketed(9.0f); }, {"pocket3"}},
        {"strike 0", [&] { player->PlayCueStrike(0.0f); }, {"strike0"}},
        {"strike 0.5", [&] { player->PlayCueStrike(0.5f); }, {"strike2"}},
        {"strike 1", [&] { player->PlayCueStrike(1.0f); }, {"strike3"}},
        {"strike 1.5", [&] { player->PlayCueStrike(1.5f); }, {"strike3"}},
        {"combo 3", [&] { player->PlaySFXCombo(3); }, {"combo3", "special0"}},
        {"combo 7", [&] { player->PlaySFXCombo(7); }, {"combo2", "special4"}},
        {"combo 2", [&] { player->PlaySFXCombo(2); }, {"combo2"}},
        {"complete 0", [&] { player->PlaySFXComplete(0); }, {"halo"}},
        {"complete 2", [&] { player->PlaySFXComplete(2); }, {}},
        {"complete 4", [&] { player->PlaySFXComplete(4); }, {"crown", "halo"}},
    };
    for (const Case& c : cases) {
        // Starts each row with an empty record, so the comparison covers the names, their number
        // and their order for that call alone.
        m_raised.clear();
        c.play();
        EXPECT_EQ(m_raised, c.raised) << c.what;
    }
}

TEST_F(AudioPlayerTest, EffectsSwitchedOffTakeNoEmitter) {
    AudioPlayer* player = Start();
    auto* manager = player->GetGameObject().GetComponent<game::AudioManager>();
    game::ApplicationModel::SFXOn = 0;
    // Counting the free emitters as well as the requests shows that a switched-off effect costs
    // nothing in the pool.
    const std::size_t waiting = manager->_pool->Available.size();
    player->PlayUIButtonClick();
    player->PlayCollisionBillard(2.0f);
    player->SetSFX(true); // only logs
    EXPECT_TRUE(m_raised.empty());
    EXPECT_EQ(manager->_pool->Available.size(), waiting);
    game::ApplicationModel::SFXOn = 1;
    player->PlayUIButtonClick();
    EXPECT_EQ(m_raised, std::vector<std::string>{"click"});
    // No time has passed since the click, so its 0.1 s clip still holds the one emitter.
    EXPECT_EQ(manager->_pool->Available.size(), waiting - 1);
}

TEST_F(AudioPlayerTest, AnEmptyCueListPlaysNothingAndSaysSo) {
    AudioPlayer* player = Start([](AudioPlayer& p) { p.cue_strikes.clear(); });
    // Capturing starts after the player is set up, so the single error counted comes from the
    // strike itself.
    testsupport::LogCapture log;
    player->PlayCueStrike(0.5f);
    EXPECT_TRUE(m_raised.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(AudioPlayerTest, ChangedMusicStartsAfterTheDelayFromItsBeginningAndFadesIn) {
    AudioPlayer* player = Start();
    player->PlayMusic(0.0f);
    EXPECT_EQ(MusicClip(*player), "music_0");
    // Changing the track stops the music but does not start the new one; that takes the separate
    // play call below.
    player->ChangeMusic(true);
    EXPECT_EQ(MusicClip(*player), ""); // stopped at once
    player->PlayMusic(0.0f);
    RunSeconds(1.0);
    player->ChangeMusic(true); // the same track: nothing stops
    EXPECT_EQ(MusicClip(*player), "music_1");
    player->PlayDelayMusic();
    // The old play is 1 s in, so it reaches about 2.9 s here, just before the 2 s delay ends. The
    // next 0.2 s crosses that end, and the time drops to about 0.1 s.
    RunSeconds(1.9);
    EXPECT_GT(Music(*player).GetCurrentTime(), 2.5f); // still the old play until the delay is over
    RunSeconds(0.2);
    EXPECT_LT(Music(*player).GetCurrentTime(), 0.2f); // restarted from the beginning
    // About 1.6 s after the restart, the 3 s fade is just over halfway, hence a volume near 0.5.
    // Another 1.6 s takes it past the end, where it rests at exactly 1.
    RunSeconds(1.5);
    EXPECT_NEAR(Music(*player)._audioSource.Volume(), 0.5f, 0.05f);
    RunSeconds(1.6);
    EXPECT_FLOAT_EQ(Music(*player)._audioSource.Volume(), 1.0f);
}

TEST_F(AudioPlayerTest, SwitchingMusicOffPausesAndOnResumesWithAFadeAndNoDelay) {
    AudioPlayer* player = Start();
    player->PlayMusic(0.0f);
    // Longer than the 3 s fade-in, so the volume is full before the pause and the 0 seen after
    // switching on must come from a new fade.
    RunSeconds(4.0);
    player->SetMusic(false);
    EXPECT_TRUE(Music(*player).IsPause());
    // The mute flag is written to the shared configuration, so it reaches beyond the one emitter
    // that is playing.
    EXPECT_TRUE(m_musicConfig.Mute);
    const float pausedAt = Music(*player).GetCurrentTime();
    RunSeconds(2.0);
    player->SetMusic(true);
    EXPECT_TRUE(Music(*player).IsInUse());
    // Two seconds went by while paused, yet the position has not moved: the track goes on from
    // where it was, and at once, without the delay of PlayDelayMusic.
    EXPECT_NEAR(Music(*player).GetCurrentTime(), pausedAt, 0.02f);
    EXPECT_FLOAT_EQ(Music(*player)._audioSource.Volume(), 0.0f);
    RunSeconds(3.1);
    EXPECT_FLOAT_EQ(Music(*player)._audioSource.Volume(), 1.0f);
}

TEST_F(AudioPlayerTest, MusicSwitchedOffNeverStarts) {
    AudioPlayer* player = Start();
    game::ApplicationModel::MusicOn = 0;
    player->PlayDelayMusic();
    // Longer than the 2 s delay, so a start that was only put off would have happened by now.
    RunSeconds(3.0);
    EXPECT_EQ(MusicClip(*player), "");
}

TEST_F(AudioPlayerTest, AFadeOutEndsInSilenceAndAStop) {
    AudioPlayer* player = Start();
    player->PlayMusic(0.0f);
    RunSeconds(1.0); // mid fade-in: the fade-out replaces it
    player->StopMusic(true);
    // Halfway through a 3 s fade the volume is about 0.5, so the fade-out runs down from full
    // volume. Had it begun at the roughly 0.33 the fade-in had reached, it would be near 0.17
    // here. The emitter stays in use until the fade is over.
    RunSeconds(1.5);
    EXPECT_NEAR(Music(*player)._audioSource.Volume(), 0.5f, 0.05f);
    EXPECT_TRUE(Music(*player).IsInUse());
    RunSeconds(1.6);
    EXPECT_EQ(MusicClip(*player), "");
}

TEST_F(AudioPlayerTest, AMusicCueWithoutTwoGroupsPlaysNoMusicAndSaysSo) {
    // Created before the player, because the missing second group is reported while the player
    // starts up and not when music is asked for.
    testsupport::LogCapture log;
    AudioPlayer* player =
        Start([this](AudioPlayer& p) { p.musicAudioCue = Own(testsupport::CueOf("music", {20.0f}, true)); });
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    player->PlayMusic(0.0f);
    EXPECT_EQ(MusicClip(*player), "");
}

TEST_F(AudioPlayerTest, TheFirstPlayerPlaysTheTableSoundsUntilItsSceneEnds) {
    AudioPlayer* first = Start();
    AudioPlayer* second = Start();
    // The fixture's own m_player was constructed earlier but is on no object, so constructing a
    // player does not make it the instance; starting up in a scene does.
    EXPECT_EQ(AudioPlayer::Instance(), first);
    EXPECT_EQ(&game::BillardSound::Instance(), first);
    EXPECT_EQ(engine::InstallSlot<game::PopUpSounds>::Installed(), first) << "the popups' sounds too";
    game::BillardSound::Instance().PlayPocketed(0.0f);
    // Both players send to the same channel, so a single entry shows that only the first one
    // answered.
    EXPECT_EQ(m_raised, std::vector<std::string>{"pocket0"});
    // A later player that goes away must not clear the slots held by the first.
    engine::Destroy(&second->GetGameObject());
    Frames(1);
    EXPECT_EQ(AudioPlayer::Instance(), first);
    engine::Destroy(&first->GetGameObject());
    Frames(1);
    EXPECT_EQ(AudioPlayer::Instance(), nullptr);
    // The old pointer is only compared, never followed, as its object is gone. Table sounds can
    // still be asked for through some other object, whereas the popup slot is simply empty and its
    // users must expect null.
    EXPECT_NE(dynamic_cast<AudioPlayer*>(&game::BillardSound::Instance()), first);
    EXPECT_EQ(engine::InstallSlot<game::PopUpSounds>::Installed(), nullptr);
}

TEST_F(AudioPlayerTest, TheGeneratedBankFillsEveryCue) {
    auto bank = game::SoundBank::Load();
    ASSERT_TRUE(bank.Ok()) << bank.ErrorMessage();
    testsupport::LogCapture log;
    // This player is on no object and is used only to receive the cues.
    AudioPlayer player;
    player.SetCues(*bank.Value());
    // SetCues must find what it looks for without logging an error; the checks below then sample
    // single cues and every graded list.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    for (game::AudioCueSO* cue : {player.pop_show, player.amazing_bg, player.buff_fly, player.little_rotate})
        EXPECT_NE(cue, nullptr);
    for (const auto* list : {&player.pocketeds, &player.collision_tables, &player.collision_billards,
                             &player.cue_strikes, &player.combos, &player.combo_specials})
        EXPECT_FALSE(list->empty());
    ASSERT_NE(player.musicAudioCue, nullptr);
    // The player needs two groups to switch between tracks and refuses a music cue with only one,
    // so the bank has to provide both.
    EXPECT_EQ(player.musicAudioCue->_audioClipGroups.size(), 2u);
}

} // namespace
