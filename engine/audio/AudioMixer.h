#pragma once

#include "engine/core/Result.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One group of the mixer: sources routed to it are scaled by its attenuation and its parents'.
struct AudioGroupDef {
    std::string name;
    std::string parent;           ///< empty for the root group
    std::string exposedParameter; ///< name its attenuation is set by; empty when not exposed
    float attenuationDb = 0.0f;   ///< authored value, kept until a parameter is set
};

/// The mixer: a tree of groups whose attenuations (decibels, -80 is silence) are reached through
/// exposed parameter names. Sources name the group they play through.
class AudioMixer {
public:
    static constexpr float kMinDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    /// The game's layout: "Master" with "Music" and "SFX" below it, exposed as "MasterVolume",
    /// "MusicVolume" and "SFXVolume", all at 0 dB.
    AudioMixer();
    /// A mixer of the given groups; a parent must come before its children.
    explicit AudioMixer(std::vector<AudioGroupDef> groups);

    /// Sets an exposed parameter in decibels (kept within -80..20); false when no group exposes it.
    bool SetFloat(std::string_view parameter, float valueDb);
    /// The exposed parameter's value in decibels, or none when no group exposes it.
    [[nodiscard]] std::optional<float> GetFloat(std::string_view parameter) const;

    /// Sets an exposed parameter from a normalised volume (1 is 0 dB, 0 is -80 dB); the error names a
    /// parameter no group exposes.
    Status SetGroupVolume(std::string_view parameter, float normalizedVolume);
    /// The normalised volume of an exposed parameter; the error names a parameter no group exposes.
    [[nodiscard]] Result<float> GetGroupVolume(std::string_view parameter) const;

    [[nodiscard]] static float NormalizedToMixerValue(float normalizedVolume) {
        return (normalizedVolume - 1.0f) * 80.0f;
    }
    [[nodiscard]] static float MixerValueToNormalized(float mixerValue) { return mixerValue / 80.0f + 1.0f; }

    /// Linear gain of a group times that of all its parents; an unknown or empty name plays through the
    /// root group.
    [[nodiscard]] float GroupGain(std::string_view group) const;
    [[nodiscard]] bool HasGroup(std::string_view group) const { return Find(group) >= 0; }
    /// The exposed parameter names, in group order.
    [[nodiscard]] std::vector<std::string> ExposedParameters() const;

    /// Called after any parameter changes (the audio system re-applies source volumes).
    void SetChangedCallback(std::function<void()> callback) { m_changed = std::move(callback); }

private:
    struct Group {
        AudioGroupDef def;
        int parent = -1;
    };
    [[nodiscard]] int Find(std::string_view group) const;
    [[nodiscard]] int FindParameter(std::string_view parameter) const;

    std::vector<Group> m_groups;
    std::function<void()> m_changed;
};

} // namespace engine
