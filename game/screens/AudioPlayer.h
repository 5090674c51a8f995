#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/billiards/BillardSound.h"
#include "game/screens/AudioCueSO.h"
#include "game/screens/AudioManager.h"
#include "game/screens/SoundEmitter.h"
#include "game/screens/UIAnimation.h"

#include <functional>
#include <vector>

namespace game {

/// The game's one sound and music player: every sound is one named operation. Effects are raised as cues
/// on the effect channel; the two music tracks (menus, in-game) play on one emitter of its own with a
/// delayed start and fades. The first player is the instance and plays the simulation's sounds while it
/// lives; it ends with its scene.
class AudioPlayer : public engine::Component, public BillardSound, public PopUpSounds {
public:
    /// The first live player, or null.
    [[nodiscard]] static AudioPlayer* Instance();

    AudioCueEventChannelSO* sfxEventSO = nullptr;
    AudioCueEventChannelSO* musicEventSO = nullptr;
    AudioConfigurationSO* sfxAudioConfigurationSO = nullptr;
    AudioConfigurationSO* musicAudioConfigurationSO = nullptr;
    float musicDelay = 2.0f;
    float musicVolumeFadeInTime = 3.0f;
    float musicVolumeFadeOutTime = 3.0f;
    engine::Ref<SoundEmitter> musicSoundEmitter;
    std::vector<engine::AudioClipPtr> musicClipsToPlay;
    int musicPlayIndex = 0;
    engine::RoutineHandle musicPlayCoro;
    engine::RoutineHandle musicFadeCoro;

    AudioCueSO *pop_show = nullptr, *button_click = nullptr, *coin_get = nullptr, *coin_appear = nullptr,
               *coin_cost = nullptr, *select_show = nullptr, *heart_lose = nullptr, *white_pocketed = nullptr,
               *return_billard = nullptr, *target_pocket_show = nullptr, *little_rotate = nullptr,
               *game_start = nullptr, *click_billard = nullptr, *amazing = nullptr, *amazing_bg = nullptr;
    std::vector<AudioCueSO*> pocketeds, collision_tables, collision_billards, cue_strikes, combos,
        combo_specials;
    AudioCueSO *game_fail = nullptr, *star_hit_0 = nullptr, *star_hit_1 = nullptr, *star_hit_2 = nullptr,
               *crown_hit = nullptr, *game_complete_crown_show = nullptr, *game_finish_halo = nullptr,
               *game_finish_flyeffect = nullptr, *finish_clap = nullptr, *level_select_chest_fly = nullptr,
               *level_select_chest_drop = nullptr, *level_select_next = nullptr, *chest_show = nullptr,
               *chest_open = nullptr, *chest_card_show = nullptr, *double_card_show = nullptr,
               *cue_get = nullptr, *progress_bar_fill = nullptr, *buff_show = nullptr, *buff_get = nullptr,
               *buff_fly_end = nullptr, *buff_fly = nullptr;
    AudioCueSO* musicAudioCue = nullptr;

    /// Takes every cue field, list and the music cue from the bank by name; logs an error for each missing.
    void SetCues(const SoundBank& bank);

    /// Plays a cue when effects are switched on.
    void playUISFX(AudioCueSO* cue);
    void PlaySFXPopShow() override { playUISFX(pop_show); }
    void PlaySFXPopHide() override { playUISFX(pop_show); }
    void PlaySFXLoseHeart() { playUISFX(heart_lose); }
    void PlaySFXAmazing();
    void PlaySFXSelectShow() { playUISFX(select_show); }
    void PlaySFXGameFail() { playUISFX(game_fail); }
    void PlaySFXLevelSelectBoxFly() { playUISFX(level_select_chest_fly); }
    void PlaySFXLevelSelectBoxDrop() { playUISFX(level_select_chest_drop); }
    void PlaySFXLevelSelectNext() { playUISFX(level_select_next); }
    void PlaySFXCueGet() { playUISFX(cue_get); }
    void PlaySFXChestShow() { playUISFX(chest_show); }
    void PlaySFXChestOpen() { playUISFX(chest_open); }
    void PlaySFXChestCardShow() { playUISFX(chest_card_show); }
    void PlaySFXDoubleCardShow() { playUISFX(double_card_show); }
    void PlaySFXStarHit0() { playUISFX(star_hit_0); }
    void PlaySFXStarHit1() { playUISFX(star_hit_1); }
    void PlaySFXStarHit2() { playUISFX(star_hit_2); }
    void PlaySFXCrownHit() { playUISFX(crown_hit); }
    /// The level-complete sound for a rating: 0 the halo, 4 (a crown) the crown then the halo.
    void PlaySFXComplete(int starCnt);
    void PlaySFXFinishFlyEff() { playUISFX(game_finish_flyeffect); }
    void PlaySFXCrownFly() { playUISFX(game_finish_halo); }
    void PlaySFXFinishClap() { playUISFX(finish_clap); }
    /// The in-a-row sound, with its special from three in a row on.
    void PlaySFXCombo(int combo);
    void PlaySFXBallToTable() override { playUISFX(return_billard); }
    void PlaySFXProgressFill() { playUISFX(progress_bar_fill); }
    void PlayUIButtonClick() override { playUISFX(button_click); }
    void PlayGameStart() { playUISFX(game_start); }
    void PlayClickBillard() override { playUISFX(click_billard); }
    void PlayLittleRotate() override { playUISFX(little_rotate); }
    /// A ball knock graded by impact speed; nothing for a speed of 0 or less.
    void PlayCollisionBillard(float velMag) override;
    /// A cue strike graded by power 0..1.
    void PlayCueStrike(float power) override;
    /// A cushion hit graded by speed.
    void PlayCollisionTable(float velMag) override;
    /// A pocket drop graded by speed.
    void PlayPocketed(float velMag) override;
    void PlayTragetPocketShow() { playUISFX(target_pocket_show); }
    void PlayCueBallToPocket() { playUISFX(white_pocketed); }
    void PlayBuffShow() { playUISFX(buff_show); }
    void PlayBuffGet() { playUISFX(buff_get); }
    void PlayBuffFlyToAim() { playUISFX(buff_fly_end); }
    void PlayBuffFly() { playUISFX(buff_fly); }
    void PlayUICoinAppear() { playUISFX(coin_appear); }
    void PlayUICoinGet() { playUISFX(coin_get); }
    void PlayUICoinCost() { playUISFX(coin_cost); }

    // Sounds the game no longer plays; each only leaves a warning.
    void PlayUITipShow() { Removed(); }
    void PlayProgressFill() { Removed(); }
    void PlayRewardShow() { Removed(); }
    void PlayRewardFly() { Removed(); }
    void PlayRewardFlyTop() { Removed(); }
    void PlayRewardFlyEnd() { Removed(); }
    void PlayRewardFlyCenter() { Removed(); }
    void PlayRewardClaim() { Removed(); }
    void PlayChestDrop() { Removed(); }
    void PlayChestOpen() { Removed(); }
    void PlayHomeStarFlyEnd() { Removed(); }
    void PlayUIPopUpHide() { Removed(); }
    void PlayInSpecial(int level) {
        (void)level;
        Removed();
    }
    void PlayGameComplete() { Removed(); }
    void PlayGameFinishHalo() { Removed(); }
    void PlayFinishStarFlyEnd() { Removed(); }
    void PlayFinishDoubleCoinPop() { Removed(); }
    void PlayFinishLightShow() { Removed(); }
    void PlayHeartGet() { Removed(); }

    /// Only logs: effects read the player's switch at every play.
    void SetSFX(bool isOn);
    /// Mirrors the music switch: on starts the music at once, off pauses it.
    void SetMusic(bool isOn);
    /// Starts the current track after the delay with a fade-in, when music is switched on.
    void PlayMusic(float delay);
    void PauseMusic();
    void PlayDelayMusic() { PlayMusic(musicDelay); }
    /// Selects the in-game (true) or menu track; a change stops the music at once.
    void ChangeMusic(bool isInGame);
    void StopMusic(bool needFadeOut);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void Removed();
    /// The cue at the graded index, or null (with an error) for an empty list.
    static AudioCueSO* Graded(const std::vector<AudioCueSO*>& cues, const char* listName, int index);
    void BuildMusicTracks();
    void StartMusic();
    void SetMusicVolume(float volume);
    engine::Routine DelayedStart(float delay);
    engine::Routine Fade(float start, float end, float duration, std::function<void()> done);

    bool m_isInstance = false;
};

/// The index a graded cue list of n cues plays for a scaled value: floor(scaled) kept within 0..n-1
/// (a value below 0 or not a number plays the first).
[[nodiscard]] int GradedCueIndex(std::size_t n, double scaled);

} // namespace game
