/*
 * Wires the sound object from engine data assets and hands back its cue player. The bank is loaded
 * on the first call and kept in its asset, so a later call reuses it and ignores the path. The
 * effect and music channels go to both components on the object, and that sharing is what joins
 * the player to the manager.
 */
#include "game/screens/SoundObject.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/screens/AudioManager.h"
#include "game/screens/AudioPlayer.h"

namespace game {
namespace {

// The music sits under the effects: the fades run up to this level.
constexpr float kMusicVolume = 0.6f;

} // namespace

engine::Result<AudioPlayer*> CreateSoundObject(std::string_view bankPath) {
    engine::Assets& assets = engine::Engine::Current().GetAssets();
    auto& bankAsset = assets.Get<SoundBankAsset>(SoundAssetNames::kBank);
    if (!bankAsset.bank) {
        auto loaded = SoundBank::Load(bankPath);
        // A failed load returns before the asset or any object is touched, so a later call can try
        // again.
        if (!loaded)
            return engine::Error{loaded.ErrorMessage()};
        bankAsset.bank = loaded.Value();
    }
    auto& sfxChannel = assets.Get<AudioCueEventChannelSO>(SoundAssetNames::kSfxChannel);
    auto& musicChannel = assets.Get<AudioCueEventChannelSO>(SoundAssetNames::kMusicChannel);
    auto& sfxConfiguration = assets.Get<AudioConfigurationSO>(SoundAssetNames::kSfxConfiguration);
    sfxConfiguration.OutputAudioMixerGroup = "SFX";
    auto& musicConfiguration = assets.Get<AudioConfigurationSO>(SoundAssetNames::kMusicConfiguration);
    musicConfiguration.OutputAudioMixerGroup = "Music";
    musicConfiguration.Volume = kMusicVolume;

    // Built inactive, so the facade wakes with every field set.
    engine::GameObject* object = engine::GameObject::Create("AudioPlayer");
    object->SetActive(false);
    auto* manager = object->AddComponent<AudioManager>();
    manager->_SFXEventChannel = &sfxChannel;
    manager->_musicEventChannel = &musicChannel;
    // These must be the same channel objects the manager was given above; a different one here
    // would cut the two components apart.
    auto* player = object->AddComponent<AudioPlayer>();
    player->sfxEventSO = &sfxChannel;
    player->musicEventSO = &musicChannel;
    player->sfxAudioConfigurationSO = &sfxConfiguration;
    player->musicAudioConfigurationSO = &musicConfiguration;
    player->SetCues(*bankAsset.bank);
    object->SetActive(true);
    return player;
}

} // namespace game
