/*
 * Turns named game moments into cues on the effect channel and plays music on a separate emitter.
 * SetCues fills the cue fields from a SoundBank, and effects end in playUISFX, which asks the
 * effect switch and raises the event. Music runs through PlayMusic, an optional DelayedStart,
 * StartMusic and Fade; musicPlayCoro holds the waiting start and musicFadeCoro the fade, so a
 * newer request can cancel an older one. Awake must obtain the emitter and Start build the tracks
 * before music can play.
 */
#include "game/screens/AudioPlayer.h"

#include "engine/core/InstallSlot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/model/ApplicationModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {
namespace {

engine::Ref<AudioPlayer>& InstanceSlot() {
    static engine::Ref<AudioPlayer> instance;
    return instance;
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

using CueField = AudioCueSO* AudioPlayer::*;
using ListField = std::vector<AudioCueSO*> AudioPlayer::*;

// The bank key is the member's own name turned into a string, so renaming a field also changes the
// name looked up; a cue field not listed here is not filled by SetCues.
#define CUE_FIELD(name) std::pair<const char*, CueField>(#name, &AudioPlayer::name)
const std::pair<const char*, CueField> kCueFields[] = {
    CUE_FIELD(pop_show),
    CUE_FIELD(button_click),
    CUE_FIELD(coin_get),
    CUE_FIELD(coin_appear),
    CUE_FIELD(coin_cost),
    CUE_FIELD(select_show),
    CUE_FIELD(heart_lose),
    CUE_FIELD(white_pocketed),
    CUE_FIELD(return_billard),
    CUE_FIELD(target_pocket_show),
    CUE_FIELD(little_rotate),
    CUE_FIELD(game_start),
    CUE_FIELD(click_billard),
    CUE_FIELD(amazing),
    CUE_FIELD(amazing_bg),
    CUE_FIELD(game_fail),
    CUE_FIELD(star_hit_0),
    CUE_FIELD(star_hit_1),
    CUE_FIELD(star_hit_2),
    CUE_FIELD(crown_hit),
    CUE_FIELD(game_complete_crown_show),
    CUE_FIELD(game_finish_halo),
    CUE_FIELD(game_finish_flyeffect),
    CUE_FIELD(finish_clap),
    CUE_FIELD(level_select_chest_fly),
    CUE_FIELD(level_select_chest_drop),
    CUE_FIELD(level_select_next),
    CUE_FIELD(chest_show),
    CUE_FIELD(chest_open),
    CUE_FIELD(chest_card_show),
    CUE_FIELD(double_card_show),
    CUE_FIELD(cue_get),
    CUE_FIELD(progress_bar_fill),
    CUE_FIELD(buff_show),
    CUE_FIELD(buff_get),
    CUE_FIELD(buff_fly_end),
    CUE_FIELD(buff_fly),
};
#undef CUE_FIELD

#define LIST_FIELD(name) std::pair<const char*, ListField>(#name, &AudioPlayer::name)
const std::pair<const char*, ListField> kListFields[] = {
    LIST_FIELD(pocketeds),   LIST_FIELD(collision_tables), LIST_FIELD(collision_billards),
    LIST_FIELD(cue_strikes), LIST_FIELD(combos),           LIST_FIELD(combo_specials),
};
#undef LIST_FIELD

// The C++ remainder takes the sign of the dividend: -1 % 5 is -1, and adding 5 gives the valid
// index 4. n must be above 0, so callers test for an empty list first.
int PositiveModulo(int value, int n) {
    const int r = value % n;
    return r < 0 ? r + n : r;
}

} // namespace

int GradedCueIndex(std::size_t n, double scaled) {
    // The negated comparison also catches NaN, which scaled < 0.0 would let through.
    if (n == 0 || !(scaled >= 0.0))
        return 0;
    const double last = static_cast<double>(n - 1);
    // The clamp is done in double because casting a value too large for int is undefined. With n =
    // 4, 2.7 gives 2 and 9.0 gives 3.
    return static_cast<int>(std::min(std::floor(scaled), last));
}

// A player being destroyed counts as absent, so a new player's Awake can take the slot before the
// old one has cleared it.
AudioPlayer* AudioPlayer::Instance() {
    AudioPlayer* instance = InstanceSlot().Get();
    return instance != nullptr && !instance->IsBeingDestroyed() ? instance : nullptr;
}

void AudioPlayer::SetCues(const SoundBank& bank) {
    // Each field is assigned before it is tested, so a name the bank lacks replaces an earlier cue
    // with null.
    for (const auto& [name, field] : kCueFields)
        if (this->*field = bank.Cue(name); this->*field == nullptr)
            engine::Log::Error("The sound bank has no cue {}", name);
    for (const auto& [name, field] : kListFields)
        if (this->*field = bank.List(name); (this->*field).empty())
            engine::Log::Error("The sound bank has no cue list {}", name);
    if (musicAudioCue = bank.Music(); musicAudioCue == nullptr)
        engine::Log::Error("The sound bank has no music cue");
}

void AudioPlayer::Awake() {
    // A later player skips this block and is not registered, but still requests its own emitter
    // below.
    if (Instance() == nullptr) {
        InstanceSlot() = this;
        m_isInstance = true;
        BillardSound::Install(this);
        engine::InstallSlot<PopUpSounds>::Install(this);
    }
    if (AudioManager* manager = GetGameObject().GetComponent<AudioManager>()) {
        manager->Init();
        musicSoundEmitter = manager->RequestSoundEmitter();
    } else {
        engine::Log::Error("The sound player on '{}' has no cue player beside it; it plays nothing",
                           GetGameObject().Name());
    }
}

void AudioPlayer::Start() {
    if (sfxAudioConfigurationSO)
        sfxAudioConfigurationSO->Mute = false;
    if (musicAudioConfigurationSO)
        musicAudioConfigurationSO->Mute = !ApplicationModel::IsMusicOn();
    BuildMusicTracks();
}

// The instance slot and the billiard sound are cleared only while they still point here, since a
// newer player may already have taken them over.
void AudioPlayer::OnDestroy() {
    if (!m_isInstance)
        return;
    if (&BillardSound::Instance() == this)
        BillardSound::Install(nullptr);
    engine::InstallSlot<PopUpSounds>::Uninstall(this);
    if (InstanceSlot().Get() == this)
        InstanceSlot() = nullptr;
    m_isInstance = false;
}

void AudioPlayer::Removed() {
    engine::Log::Warning("PlayHeartGet Removed..");
}

// Only isOn decides whether the cue is raised; mute is just logged, and the configuration travels
// with the event. Without a channel the call ends silently.
void AudioPlayer::playUISFX(AudioCueSO* cue) {
    const bool isOn = ApplicationModel::IsSFXOn();
    const bool mute = sfxAudioConfigurationSO && sfxAudioConfigurationSO->Mute;
    engine::Log::Info("playUISFX {} ison {} mute {}", cue ? cue->Name() : std::string("(none)"),
                      TrueFalse(isOn), TrueFalse(mute));
    if (!cue) {
        engine::Log::Error("A sound was played with no cue set; nothing is played");
        return;
    }
    if (isOn && sfxEventSO)
        sfxEventSO->RaiseEvent(cue, sfxAudioConfigurationSO, glm::vec3(0.0f));
}

void AudioPlayer::PlaySFXAmazing() {
    playUISFX(amazing);
    playUISFX(amazing_bg);
}

void AudioPlayer::PlaySFXComplete(int starCnt) {
    if (starCnt == 0) {
        playUISFX(game_finish_halo);
    } else if (starCnt == 4) {
        playUISFX(game_complete_crown_show);
        playUISFX(game_finish_halo);
    }
}

// The index must come from GradedCueIndex with this same list's size, as it is not checked again.
// That function returns 0 for an empty list, hence the test first.
AudioCueSO* AudioPlayer::Graded(const std::vector<AudioCueSO*>& cues, const char* listName, int index) {
    if (cues.empty()) {
        engine::Log::Error("The sound list {} is empty; nothing is played", listName);
        return nullptr;
    }
    return cues[static_cast<std::size_t>(index)];
}

// Both lists wrap round instead of stopping at their last cue. With 5 combos and 3 specials, a
// combo of 7 plays combos[2] and then, from 7 - 3 = 4, combo_specials[1].
void AudioPlayer::PlaySFXCombo(int combo) {
    if (combos.empty()) {
        engine::Log::Error("The sound list combos is empty; nothing is played");
        return;
    }
    playUISFX(combos[static_cast<std::size_t>(PositiveModulo(combo, static_cast<int>(combos.size())))]);
    if (combo < 3)
        return;
    if (combo_specials.empty()) {
        engine::Log::Error("The sound list combo_specials is empty; nothing is played");
        return;
    }
    const int special = PositiveModulo(combo - 3, static_cast<int>(combo_specials.size()));
    playUISFX(combo_specials[static_cast<std::size_t>(special)]);
}

void AudioPlayer::PlayCollisionBillard(float velMag) {
    if (!(velMag > 0.0f))
        return;
    // Each 2/3 of speed moves up one cue: a speed of 2.0 gives 3.0 and index 3, or the last cue of
    // a shorter list.
    const int index = GradedCueIndex(collision_billards.size(), static_cast<double>(velMag) * 1.5);
    if (AudioCueSO* cue = Graded(collision_billards, "collision_billards", index))
        playUISFX(cue);
}

void AudioPlayer::PlayCueStrike(float power) {
    const double n = static_cast<double>(cue_strikes.size());
    // Scaling by the list size spreads the power evenly: with 5 cues, 0.5 gives 2.5 and index 2,
    // while 1.0 gives 5 and is held at 4.
    const int index = GradedCueIndex(cue_strikes.size(), n * static_cast<double>(power));
    engine::Log::Info("Audio PlayCueStrike {}", index);
    if (AudioCueSO* cue = Graded(cue_strikes, "cue_strikes", index))
        playUISFX(cue);
}

void AudioPlayer::PlayCollisionTable(float velMag) {
    const int index = GradedCueIndex(collision_tables.size(), static_cast<double>(velMag) * 0.75);
    engine::Log::Info("Audio PlayCollisionTable {} - {}", velMag, index);
    if (AudioCueSO* cue = Graded(collision_tables, "collision_tables", index))
        playUISFX(cue);
}

void AudioPlayer::PlayPocketed(float velMag) {
    const int index = GradedCueIndex(pocketeds.size(), static_cast<double>(velMag) * 1.5);
    engine::Log::Info("Audio PlayPocketed {} - {}", velMag, index);
    if (AudioCueSO* cue = Graded(pocketeds, "pocketeds", index))
        playUISFX(cue);
}

void AudioPlayer::SetSFX(bool isOn) {
    engine::Log::Info("AudioManager SetSFX {}", TrueFalse(isOn));
}

// PlayMusic asks ApplicationModel itself, so the stored switch must already be on when this is
// called with true, or no music starts.
void AudioPlayer::SetMusic(bool isOn) {
    if (musicAudioConfigurationSO)
        musicAudioConfigurationSO->Mute = !isOn;
    if (isOn)
        PlayMusic(0.0f);
    else
        PauseMusic();
}

// musicPlayIndex is a position in this list, 0 for menus and 1 for in-game, hence the two groups
// required. One clip is drawn per group and kept; a filled list is left alone.
void AudioPlayer::BuildMusicTracks() {
    musicPlayIndex = 0;
    if (!musicClipsToPlay.empty())
        return;
    if (!musicAudioCue || musicAudioCue->_audioClipGroups.size() < 2) {
        engine::Log::Error("The music cue needs a menu and an in-game clip group; no music is played");
        return;
    }
    for (AudioClipsGroup& group : musicAudioCue->_audioClipGroups)
        musicClipsToPlay.push_back(group.GetNextClip());
}

void AudioPlayer::PlayMusic(float delay) {
    // Cancelling comes before the switch is read, so at most one start is waiting and the latest
    // call's delay counts.
    StopRoutine(musicPlayCoro);
    if (!ApplicationModel::IsMusicOn())
        return;
    if (delay <= 0.0f) {
        StartMusic();
        return;
    }
    musicPlayCoro = StartRoutine(DelayedStart(delay));
}

engine::Routine AudioPlayer::DelayedStart(float delay) {
    co_await engine::WaitSeconds{delay};
    musicPlayCoro = {};
    StartMusic();
}

void AudioPlayer::StartMusic() {
    StopRoutine(musicFadeCoro);
    SoundEmitter* emitter = musicSoundEmitter.Get();
    if (!emitter || emitter->IsBeingDestroyed() || !musicAudioConfigurationSO)
        return;
    const bool paused = emitter->IsPause();
    // Silencing first keeps the clip from sounding at its old volume before the fade-in begins. A
    // paused emitter then carries on with the clip it holds; musicPlayIndex is read only for a
    // fresh start.
    emitter->ChangeVolume(0.0f);
    if (paused) {
        emitter->Resume();
    } else {
        const auto track = static_cast<std::size_t>(musicPlayIndex);
        if (track >= musicClipsToPlay.size() || !musicClipsToPlay[track])
            return; // the music cue's error was logged when the tracks were built
        emitter->PlayMusicClip(musicClipsToPlay[track], *musicAudioConfigurationSO, true, glm::vec3(0.0f));
    }
    musicFadeCoro = StartRoutine(Fade(0.0f, musicAudioConfigurationSO->Volume, musicVolumeFadeInTime, {}));
}

void AudioPlayer::PauseMusic() {
    // A delayed start still waiting would otherwise bring the music back after the pause.
    StopRoutine(musicPlayCoro);
    SoundEmitter* emitter = musicSoundEmitter.Get();
    if (emitter && !emitter->IsBeingDestroyed() && emitter->IsInUse())
        emitter->Pause();
}

// The new track is not started here; a PlayMusic call must follow. Asking for the current track
// leaves the music running.
void AudioPlayer::ChangeMusic(bool isInGame) {
    const int index = isInGame ? 1 : 0;
    if (index == musicPlayIndex)
        return;
    musicPlayIndex = index;
    StopMusic(false);
}

void AudioPlayer::StopMusic(bool needFadeOut) {
    StopRoutine(musicPlayCoro);
    SoundEmitter* emitter = musicSoundEmitter.Get();
    if (!emitter || emitter->IsBeingDestroyed())
        return;
    if (!needFadeOut) {
        emitter->Stop();
        return;
    }
    // A fade-in still running would fight the fade-out; the fade-out replaces it.
    StopRoutine(musicFadeCoro);
    const float from = musicAudioConfigurationSO ? musicAudioConfigurationSO->Volume : 1.0f;
    // The callback runs only when the fade has ended and the emitter may be gone, so it holds a
    // Ref and tests it again.
    engine::Ref<SoundEmitter> target = musicSoundEmitter;
    musicFadeCoro = StartRoutine(Fade(from, 0.0f, musicVolumeFadeOutTime, [target] {
        if (SoundEmitter* e = target.Get(); e && !e->IsBeingDestroyed())
            e->Stop();
    }));
}

void AudioPlayer::SetMusicVolume(float volume) {
    if (SoundEmitter* emitter = musicSoundEmitter.Get(); emitter && !emitter->IsBeingDestroyed())
        emitter->ChangeVolume(volume);
}

engine::Routine AudioPlayer::Fade(float start, float end, float duration, std::function<void()> done) {
    float spent = 0.0f;
    while (spent < duration) {
        SetMusicVolume(start + std::min(std::max(spent / duration, 0.0f), 1.0f) * (end - start));
        spent += engine::Time::DeltaTime();
        co_await engine::WaitFrames{1};
    }
    SetMusicVolume(end);
    if (done)
        done();
    musicFadeCoro = {};
}

} // namespace game
