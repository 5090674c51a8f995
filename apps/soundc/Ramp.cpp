/*
 * Turns the number fields of a recipe into Ramp values. ReadRamp chooses between the fallback, one
 * value and a pair, and passes each value to ReadNumber, which hands texts on to NoteFrequency.
 * Failures travel back as error results.
 */
#include "apps/soundc/Ramp.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <string>

namespace soundc {
namespace {

engine::Result<float> ReadNumber(const nlohmann::ordered_json& value, std::string_view key) {
    if (value.is_number())
        return value.get<float>();
    if (value.is_string())
        return NoteFrequency(value.get<std::string>());
    return engine::Error{fmt::format("'{}' must be a number, a note name or [soft, hard]", key)};
}

} // namespace

engine::Result<float> NoteFrequency(std::string_view note) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
        return engine::Error{fmt::format("'{}' is not a note name", note)};
    int semitone = kSemitones[note[0] - 'A'];
    std::size_t at = 1;
    if (note[at] == '#' || note[at] == 'b')
        semitone += note[at++] == '#' ? 1 : -1;
    // The length test runs before the digit is read, so "C#" stops here without reading past its
    // end. Exactly one octave digit must end the name.
    if (at + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[at])))
        return engine::Error{fmt::format("'{}' is not a note name", note)};
    // MIDI numbering, where A4 is 69 and 440 Hz: "C4" gives 12 * 5 + 0 = 60, or 261.63 Hz. An
    // accidental may cross the octave: "Cb4" is 59, the same as "B3".
    const int midi = 12 * (note[at] - '0' + 1) + semitone;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

engine::Result<Ramp> ReadRamp(const nlohmann::ordered_json& object, std::string_view key, Ramp fallback) {
    const auto found = object.find(key);
    if (found == object.end())
        return fallback;
    if (!found->is_array()) {
        auto value = ReadNumber(*found, key);
        if (!value)
            return engine::Error{value.ErrorMessage()};
        return Ramp(value.Value());
    }
    if (found->size() != 2)
        return engine::Error{fmt::format("'{}' must hold two values, soft and hard", key)};
    auto soft = ReadNumber((*found)[0], key);
    auto hard = ReadNumber((*found)[1], key);
    if (!soft || !hard)
        return engine::Error{soft ? hard.ErrorMessage() : soft.ErrorMessage()};
    return Ramp(soft.Value(), hard.Value());
}

} // namespace soundc
