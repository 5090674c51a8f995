/*
 * Turns a JSON document into playable cues and decides which clips one play of a cue uses.
 * SoundBank::Load reads the cues, loads their clips and makes them reachable by name, by list and
 * as music. A play request travels through the channel to its listeners, and GetClips then draws
 * one clip from each group. Groups remember their last pick, so playing a cue changes it, and
 * everyone who plays the same cue shares that position.
 */
#include "game/screens/AudioCueSO.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

namespace game {

int AudioClipsGroup::Draw(int count) {
    // Both bounds are inclusive: 3 clips give 0, 1 or 2, and the count must be at least 1. The
    // generator starts from a fixed seed, so a group's draws repeat from run to run.
    return std::uniform_int_distribution<int>(0, count - 1)(m_random);
}

engine::AudioClipPtr AudioClipsGroup::GetNextClip() {
    const int count = static_cast<int>(audioClips.size());
    if (count == 0) {
        engine::Log::Error("An audio clip group has no clips; nothing is played");
        return nullptr;
    }
    // A single clip returns before the mode is looked at; with only one index to draw, the
    // no-repeat loop below would never end.
    if (count == 1)
        return audioClips.front();
    int index = 0;
    // -1 marks a group that has not picked yet: sequential order begins at clip 0, and both random
    // modes draw freely.
    if (_nextClipToPlay == -1) {
        index = sequenceMode == SequenceMode::Sequential ? 0 : Draw(count);
    } else if (sequenceMode == SequenceMode::Random) {
        index = Draw(count);
    } else if (sequenceMode == SequenceMode::RandomNoImmediateRepeat) {
        do
            index = Draw(count);
        while (index == _lastClipPlayed);
    } else {
        // Steps on and wraps around: with 3 clips, index 2 leads to (2 + 1) % 3 = 0.
        index = (_nextClipToPlay + 1) % count;
    }
    _nextClipToPlay = index;
    _lastClipPlayed = index;
    return audioClips[static_cast<std::size_t>(index)];
}

std::vector<engine::AudioClipPtr> AudioCueSO::GetClips() {
    std::vector<engine::AudioClipPtr> clips;
    for (AudioClipsGroup& group : _audioClipGroups)
        if (engine::AudioClipPtr clip = group.GetNextClip())
            clips.push_back(std::move(clip));
    return clips;
}

void AudioConfigurationSO::ApplyTo(engine::AudioSource& source) const {
    source.SetOutputGroup(OutputAudioMixerGroup);
    source.SetMute(Mute);
    source.SetVolume(Volume);
    source.SetPitch(Pitch);
}

void AudioCueEventChannelSO::RaiseEvent(AudioCueSO* audioCue, AudioConfigurationSO* audioConfiguration,
                                        glm::vec3 positionInSpace) {
    if (OnAudioCueRequested.Empty()) {
        engine::Log::Warning("An AudioCue was requested, but nobody picked it up. Check why there is no "
                             "AudioManager already loaded, and make sure it's listening on this AudioCue "
                             "Event channel.");
        return;
    }
    OnAudioCueRequested.Invoke(audioCue, audioConfiguration, positionInSpace);
}

namespace {

SequenceMode ModeNamed(const std::string& name) {
    if (name == "Random")
        return SequenceMode::Random;
    if (name == "Sequential")
        return SequenceMode::Sequential;
    // A missing or unknown mode name ends up here, at the same default a new group has.
    return SequenceMode::RandomNoImmediateRepeat;
}

engine::Result<std::unique_ptr<AudioCueSO>> ReadCue(const nlohmann::ordered_json& json) {
    auto cue = std::make_unique<AudioCueSO>();
    cue->SetName(json.value("name", std::string()));
    cue->looping = json.value("looping", false);
    const auto groups = json.value("groups", nlohmann::ordered_json::array());
    for (const auto& groupJson : groups) {
        AudioClipsGroup group;
        group.sequenceMode = ModeNamed(groupJson.value("mode", std::string()));
        const auto paths = groupJson.value("clips", nlohmann::ordered_json::array());
        for (const auto& path : paths) {
            // One clip that fails to load fails its cue, and with it the whole bank.
            auto clip = engine::AudioClip::Load(path.get<std::string>());
            if (!clip)
                return engine::Error{clip.ErrorMessage()};
            group.audioClips.push_back(clip.Value());
        }
        cue->_audioClipGroups.push_back(std::move(group));
    }
    return cue;
}

} // namespace

engine::Result<std::shared_ptr<SoundBank>> SoundBank::Load(std::string_view path) {
    auto json = engine::Resources::LoadJson(path);
    if (!json)
        return engine::Error{json.ErrorMessage()};
    auto bank = std::make_shared<SoundBank>();
    // Used for all three sections. The bank becomes the owner and the caller gets a plain pointer,
    // valid as long as the bank: growing m_owned moves the unique_ptrs, not the cues they point
    // to.
    auto take = [&bank](const nlohmann::ordered_json& cueJson) -> engine::Result<AudioCueSO*> {
        auto cue = ReadCue(cueJson);
        if (!cue)
            return engine::Error{cue.ErrorMessage()};
        AudioCueSO* raw = cue.Value().get();
        bank->m_owned.push_back(std::move(cue.Value()));
        // The index uses the cue's own "name" field, not its key in the document. When a name
        // repeats, the later cue wins the lookup, while the earlier one stays owned and lists that
        // hold it keep working.
        bank->m_cues[raw->Name()] = raw;
        return raw;
    };
    const auto& doc = json.Value();
    const auto cues = doc.value("cues", nlohmann::ordered_json::object());
    const auto lists = doc.value("lists", nlohmann::ordered_json::object());
    for (const auto& [name, cueJson] : cues.items())
        if (auto cue = take(cueJson); !cue)
            return engine::Error{cue.ErrorMessage()};
    for (const auto& [name, listJson] : lists.items()) {
        std::vector<AudioCueSO*>& list = bank->m_lists[name];
        for (const auto& cueJson : listJson) {
            auto cue = take(cueJson);
            if (!cue)
                return engine::Error{cue.ErrorMessage()};
            list.push_back(cue.Value());
        }
    }
    // The music entry is optional; without it Music() stays null.
    if (doc.contains("music")) {
        auto music = take(doc["music"]);
        if (!music)
            return engine::Error{music.ErrorMessage()};
        bank->m_music = music.Value();
    }
    return bank;
}

AudioCueSO* SoundBank::Cue(std::string_view name) const {
    auto found = m_cues.find(name);
    return found == m_cues.end() ? nullptr : found->second;
}

std::vector<AudioCueSO*> SoundBank::List(std::string_view name) const {
    auto found = m_lists.find(name);
    return found == m_lists.end() ? std::vector<AudioCueSO*>{} : found->second;
}

} // namespace game
