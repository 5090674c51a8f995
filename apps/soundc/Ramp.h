#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace soundc {

/// A recipe number that may change across the grades of a sound: one value, or [soft, hard] taken
/// linearly from the softest grade to the hardest. A text is a note name ("A4") read as its frequency.
struct Ramp {
    float soft = 0.0f;
    float hard = 0.0f;

    Ramp() = default;
    Ramp(float value) : soft(value), hard(value) {}
    Ramp(float softValue, float hardValue) : soft(softValue), hard(hardValue) {}

    /// The value at grade position t (0 softest, 1 hardest).
    [[nodiscard]] float At(float t) const { return soft + (hard - soft) * t; }
};

/// The frequency of a note name: a letter A-G, an optional '#' or 'b', an octave ("C4" is 261.63 Hz).
[[nodiscard]] engine::Result<float> NoteFrequency(std::string_view note);

/// Reads field `key` of an object as a Ramp, or the fallback when absent; the error names the field.
[[nodiscard]] engine::Result<Ramp> ReadRamp(const nlohmann::ordered_json& object, std::string_view key,
                                            Ramp fallback);

} // namespace soundc
