#pragma once

#include "apps/soundc/Ramp.h"
#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace soundc {

/// The sample rate every generated sound is written at (mono, 16-bit).
inline constexpr int kSampleRate = 22050;

/// What a layer sounds like.
enum class LayerKind {
    Tone,    ///< sine or triangle partials with a pitch glide
    Noise,   ///< white noise through a gliding filter
    Fm,      ///< a two-operator bell
    Scatter, ///< many short filtered clicks spread over time (rattles, applause)
};

enum class FilterKind { None, Lowpass, Highpass, Bandpass };

/// One partial of a tone: frequency ratio, amplitude, and how much faster (below 1) it dies away.
struct Partial {
    float ratio = 1.0f;
    float amplitude = 1.0f;
    float decayScale = 1.0f;
};

/// One voice of a sound, with its own envelope: attack, hold at full level, then exponential decay.
struct Layer {
    LayerKind kind = LayerKind::Tone;
    Ramp start = 0.0f; ///< seconds from the sound's start
    Ramp gain = 0.3f;  ///< peak amplitude, 0..1
    Ramp attack = 0.002f;
    Ramp hold = 0.0f;
    Ramp decay = 0.1f;   ///< time constant of the fall, seconds
    Ramp freq = 440.0f;  ///< tone and bell frequency; filter centre of a scatter
    Ramp freqEnd = 0.0f; ///< frequency the glide ends at (0: no glide)
    Ramp glide = 0.05f;  ///< time constant of the glide, seconds
    bool triangle = false;
    std::vector<Partial> partials{Partial{}};
    FilterKind filter = FilterKind::None;
    Ramp cutoff = 2000.0f;
    Ramp cutoffEnd = 0.0f; ///< 0: no sweep
    Ramp q = 0.707f;
    Ramp ratio = 2.0f;        ///< bell: modulator to carrier frequency
    Ramp index = 2.0f;        ///< bell: modulation depth at the start
    Ramp indexDecay = 0.2f;   ///< bell: time constant of the brightness fall
    Ramp count = 8.0f;        ///< scatter: number of clicks
    Ramp spread = 0.2f;       ///< scatter: seconds over which the clicks fall
    std::vector<float> notes; ///< repeats the layer once per note (frequency factors), `step` apart
    Ramp step = 0.1f;
};

/// A small room: a comb-and-allpass reverb mixed under the dry sound.
struct Room {
    float mix = 0.0f;
    float time = 0.4f; ///< seconds for the tail to fall by 60 dB
    float damp = 0.3f; ///< 0 bright .. 1 dark
};

/// A sound effect recipe; a sound with several grades is written once per grade, softest first.
struct Sound {
    std::string name;
    int grades = 1;
    Ramp length = 0.5f;
    Room room;
    std::vector<Layer> layers;

    /// File base name of a grade: the name alone, or name_index for a graded sound.
    [[nodiscard]] std::string GradeName(int grade) const;
};

/// A music instrument: layers played per note at the note's pitch (or at their own, for drums).
struct Instrument {
    std::vector<Layer> layers;
    bool sustain = false; ///< hold for the note's length before the decay
    bool fixedPitch = false;
};

/// One note event of a music part.
struct NoteEvent {
    int step = 0;
    int steps = 1;
    float velocity = 1.0f;
    std::vector<float> frequencies; ///< empty for a drum hit
};

struct Part {
    std::string instrument;
    int bars = 0;
    std::vector<NoteEvent> events; ///< over the part's own bars; the part repeats to the track's end
};

/// A loopable music track.
struct Track {
    std::string name;
    float bpm = 90.0f;
    int beatsPerBar = 4;
    int stepsPerBeat = 2;
    int bars = 0;
    float peak = 0.7f; ///< the track is scaled to this peak
    Room room;
    std::vector<std::pair<std::string, Instrument>> instruments;
    std::vector<Part> parts;

    [[nodiscard]] int StepsPerBar() const { return beatsPerBar * stepsPerBeat; }
    [[nodiscard]] double StepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
    [[nodiscard]] const Instrument* FindInstrument(const std::string& instrument) const;
};

/// Reads a recipe file: {"sounds": [...]} of effects or {"track": {...}} of music. Errors name the recipe
/// and the field.
struct RecipeFile {
    std::vector<Sound> sounds;
    std::vector<Track> tracks;
};
[[nodiscard]] engine::Result<RecipeFile> ParseRecipe(const nlohmann::ordered_json& json,
                                                     const std::string& file);

} // namespace soundc
