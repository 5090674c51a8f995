/*
 * Keeps the groups in a flat list where each one holds the index of its parent, and computes a
 * source's gain by walking from its group up to a root. Parameters are stored in decibels and
 * turned into linear gain only during that walk. Setting one goes through a single method that
 * clamps it and then fires the change callback, so listeners see the new value.
 */
#include "engine/audio/AudioMixer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float DbToGain(float db) {
    // The floor counts as true silence: -80 dB would otherwise leave a gain of 0.0001. For
    // comparison, -20 dB gives 0.1.
    return db <= AudioMixer::kMinDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

Error NotExposed(std::string_view parameter) {
    return Error{fmt::format("The mixer exposes no parameter '{}'", parameter)};
}

} // namespace

AudioMixer::AudioMixer()
    : AudioMixer({{"Master", "", "MasterVolume"},
                  {"Music", "Master", "MusicVolume"},
                  {"SFX", "Master", "SFXVolume"}}) {}

AudioMixer::AudioMixer(std::vector<AudioGroupDef> groups) {
    for (auto& def : groups) {
        // The parent is looked up among the groups already added, so its index is always lower
        // than the child's and the walk in GroupGain must end. A name not found gives -1, which
        // makes the group a root.
        const int parent = def.parent.empty() ? -1 : Find(def.parent);
        m_groups.push_back({std::move(def), parent});
    }
}

int AudioMixer::Find(std::string_view group) const {
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].def.name == group)
            return static_cast<int>(i);
    return -1;
}

int AudioMixer::FindParameter(std::string_view parameter) const {
    // Groups that are not exposed hold an empty parameter name, so an empty request would
    // otherwise match one of them.
    if (parameter.empty())
        return -1;
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].def.exposedParameter == parameter)
            return static_cast<int>(i);
    return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float valueDb) {
    const int index = FindParameter(parameter);
    // NaN is refused because std::clamp would let it through into every gain below the group.
    if (index < 0 || std::isnan(valueDb))
        return false;
    m_groups[static_cast<std::size_t>(index)].def.attenuationDb = std::clamp(valueDb, kMinDb, kMaxDb);
    if (m_changed)
        m_changed();
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const int index = FindParameter(parameter);
    if (index < 0)
        return std::nullopt;
    return m_groups[static_cast<std::size_t>(index)].def.attenuationDb;
}

Status AudioMixer::SetGroupVolume(std::string_view parameter, float normalizedVolume) {
    // A volume of 0.5 becomes -40 dB, a gain of 0.01; volumes above 1.25 are held at 20 dB.
    if (!SetFloat(parameter, NormalizedToMixerValue(normalizedVolume)))
        return NotExposed(parameter);
    return Status::Success();
}

Result<float> AudioMixer::GetGroupVolume(std::string_view parameter) const {
    const auto value = GetFloat(parameter);
    if (!value)
        return NotExposed(parameter);
    return MixerValueToNormalized(*value);
}

float AudioMixer::GroupGain(std::string_view group) const {
    int index = Find(group);
    if (index < 0 && !m_groups.empty())
        index = 0;
    float gain = 1.0f;
    // Gains multiply up the tree: "Music" at -20 dB under "Master" at -20 dB gives 0.1 x 0.1 =
    // 0.01, and one silent parent mutes everything below it. A mixer without groups skips the loop
    // and answers 1.
    for (; index >= 0; index = m_groups[static_cast<std::size_t>(index)].parent)
        gain *= DbToGain(m_groups[static_cast<std::size_t>(index)].def.attenuationDb);
    return gain;
}

std::vector<std::string> AudioMixer::ExposedParameters() const {
    std::vector<std::string> names;
    for (const auto& group : m_groups)
        if (!group.def.exposedParameter.empty())
            names.push_back(group.def.exposedParameter);
    return names;
}

} // namespace engine
