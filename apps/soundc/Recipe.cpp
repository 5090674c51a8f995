/*
 * Turns the JSON of a recipe into Sound and Track values that the renderer can divide by and loop
 * on. ParseRecipe is the entry: it walks the sounds and the optional track, and the readers call
 * one another downwards, from sound or instrument to layers, ramps and notes. Messages gain the
 * layer, sound or track they belong to on the way up. Wrong JSON types and malformed numbers are
 * thrown by the conversions instead, and ParseRecipe turns them into errors, so the readers rely
 * on being called under it.
 */
#include "apps/soundc/Recipe.h"

#include <fmt/format.h>

#include <sstream>

namespace soundc {
namespace {

using Json = nlohmann::ordered_json;
using engine::Error;
using engine::Result;
using engine::Status;

// Reads each named ramp of a layer in turn, stopping at the first bad one.
Status ReadRamps(const Json& json, std::initializer_list<std::pair<const char*, Ramp*>> fields) {
    // The target's present value is the fallback, so a field missing from the JSON keeps the
    // default set in Layer.
    for (const auto& [key, target] : fields) {
        auto ramp = ReadRamp(json, key, *target);
        if (!ramp)
            return Error{ramp.ErrorMessage()};
        *target = ramp.Value();
    }
    return Status::Success();
}

Result<LayerKind> ReadKind(const std::string& kind) {
    if (kind == "tone")
        return LayerKind::Tone;
    if (kind == "noise")
        return LayerKind::Noise;
    if (kind == "bell")
        return LayerKind::Fm;
    if (kind == "scatter")
        return LayerKind::Scatter;
    return Error{fmt::format("unknown layer kind '{}' (tone, noise, bell, scatter)", kind)};
}

Result<FilterKind> ReadFilter(const std::string& filter) {
    if (filter == "none")
        return FilterKind::None;
    if (filter == "lowpass")
        return FilterKind::Lowpass;
    if (filter == "highpass")
        return FilterKind::Highpass;
    if (filter == "bandpass")
        return FilterKind::Bandpass;
    return Error{fmt::format("unknown filter '{}' (none, lowpass, highpass, bandpass)", filter)};
}

Status ReadNotes(const Json& json, Layer& layer) {
    if (!json.contains("notes"))
        return Status::Success();
    for (const auto& note : json["notes"]) {
        // A value that is neither text nor number becomes -1 and so fails the test below. A name
        // is stored in hertz and a number as it stands; the renderer multiplies both by the
        // layer's 'freq', so note names sound at their own pitch when 'freq' is 1.
        auto frequency = note.is_string() ? NoteFrequency(note.get<std::string>())
                                          : Result<float>(note.is_number() ? note.get<float>() : -1.0f);
        if (!frequency || frequency.Value() <= 0.0f)
            return Error{"'notes' must hold positive numbers or note names"};
        layer.notes.push_back(frequency.Value());
    }
    return Status::Success();
}

Result<Layer> ReadLayer(const Json& json) {
    Layer layer;
    auto kind = ReadKind(json.value("kind", std::string("tone")));
    auto filter = ReadFilter(json.value("filter", std::string("none")));
    if (!kind || !filter)
        return Error{kind ? filter.ErrorMessage() : kind.ErrorMessage()};
    layer.kind = kind.Value();
    layer.filter = filter.Value();
    layer.triangle = json.value("wave", std::string("sine")) == "triangle";
    if (Status s = ReadRamps(json, {{"start", &layer.start},
                                    {"gain", &layer.gain},
                                    {"attack", &layer.attack},
                                    {"hold", &layer.hold},
                                    {"decay", &layer.decay},
                                    {"freq", &layer.freq},
                                    {"freqEnd", &layer.freqEnd},
                                    {"glide", &layer.glide},
                                    {"cutoff", &layer.cutoff},
                                    {"cutoffEnd", &layer.cutoffEnd},
                                    {"q", &layer.q},
                                    {"ratio", &layer.ratio},
                                    {"index", &layer.index},
                                    {"indexDecay", &layer.indexDecay},
                                    {"count", &layer.count},
                                    {"spread", &layer.spread},
                                    {"step", &layer.step}});
        !s)
        return Error{s.ErrorMessage()};
    // Listing partials replaces the default single one. Each is [ratio, amplitude] with an
    // optional decay scale: [2, 0.5] is the octave at half level with scale 1. at() throws when
    // one of the first two is absent.
    if (json.contains("partials")) {
        layer.partials.clear();
        for (const auto& p : json["partials"])
            layer.partials.push_back(
                {p.at(0).get<float>(), p.at(1).get<float>(), p.size() > 2 ? p[2].get<float>() : 1.0f});
    }
    // RenderTone divides by the sum of the amplitudes, so a layer needs at least one partial.
    if (layer.partials.empty())
        return Error{"'partials' is empty"};
    if (Status s = ReadNotes(json, layer); !s)
        return Error{s.ErrorMessage()};
    // The envelope divides by the decay. A ramp is linear, so two ends above 0 keep the grades in
    // between above 0 too.
    if (layer.decay.soft <= 0.0f || layer.decay.hard <= 0.0f)
        return Error{"'decay' must be above 0"};
    return layer;
}

Result<std::vector<Layer>> ReadLayers(const Json& json) {
    std::vector<Layer> layers;
    if (!json.contains("layers") || !json["layers"].is_array() || json["layers"].empty())
        return Error{"'layers' must be a non-empty list"};
    for (std::size_t i = 0; i < json["layers"].size(); ++i) {
        auto layer = ReadLayer(json["layers"][i]);
        if (!layer)
            return Error{fmt::format("layer {}: {}", i, layer.ErrorMessage())};
        layers.push_back(std::move(layer).Value());
    }
    return layers;
}

// Fields left out keep the Room defaults; without a 'room' the mix stays 0, which AddRoom takes as
// no reverb.
Room ReadRoom(const Json& json) {
    Room room;
    if (!json.contains("room"))
        return room;
    const Json& r = json["room"];
    room.mix = r.value("mix", room.mix);
    room.time = r.value("time", room.time);
    room.damp = r.value("damp", room.damp);
    return room;
}

Result<Sound> ReadSound(const Json& json) {
    Sound sound;
    sound.name = json.value("name", std::string());
    if (sound.name.empty())
        return Error{"a sound has no 'name'"};
    sound.grades = json.value("grades", 1);
    if (sound.grades < 1)
        return Error{fmt::format("sound '{}': 'grades' must be 1 or more", sound.name)};
    auto length = ReadRamp(json, "length", sound.length);
    auto layers = ReadLayers(json);
    if (!length || !layers)
        return Error{fmt::format("sound '{}': {}", sound.name,
                                 length ? layers.ErrorMessage() : length.ErrorMessage())};
    sound.length = length.Value();
    sound.layers = std::move(layers).Value();
    sound.room = ReadRoom(json);
    return sound;
}

// One note token: "C4", "C4+E4+G4", "x" (a drum hit) or "-" (rest), then ":steps" and "@velocity".
Result<NoteEvent> ReadToken(std::string token) {
    NoteEvent event;
    if (const auto at = token.find('@'); at != std::string::npos) {
        event.velocity = std::stof(token.substr(at + 1));
        token.resize(at);
    }
    if (const auto colon = token.find(':'); colon != std::string::npos) {
        event.steps = std::stoi(token.substr(colon + 1));
        token.resize(colon);
    }
    if (event.steps < 1)
        return Error{fmt::format("note '{}' lasts no step", token)};
    // A rest gets velocity 0, by which ReadPart recognises and drops it. A hit keeps its frequency
    // list empty, which makes RenderTrack play the layers at their own pitch.
    if (token == "-" || token == "x") {
        event.velocity = token == "-" ? 0.0f : event.velocity;
        return event;
    }
    std::stringstream notes(token);
    for (std::string note; std::getline(notes, note, '+');) {
        auto frequency = NoteFrequency(note);
        if (!frequency)
            return Error{frequency.ErrorMessage()};
        event.frequencies.push_back(frequency.Value());
    }
    return event;
}

Result<Part> ReadPart(const Json& json, int stepsPerBar) {
    Part part;
    part.instrument = json.value("instrument", std::string());
    int step = 0;
    for (const auto& bar : json.value("bars", Json::array())) {
        std::stringstream tokens(bar.get<std::string>());
        const int barStart = step;
        for (std::string token; tokens >> token;) {
            auto event = ReadToken(token);
            if (!event)
                return Error{fmt::format("part '{}' bar {}: {}", part.instrument, part.bars + 1,
                                         event.ErrorMessage())};
            // Steps count from the start of the part, not of the bar. With 8 steps to a bar, "C4:4
            // -:2 E4:2" stores notes at 0 and 6; the rest only moves the step on, and the next bar
            // begins at 8.
            event.Value().step = step;
            step += event.Value().steps;
            if (event.Value().velocity > 0.0f)
                part.events.push_back(event.Value());
        }
        // A bar must be filled exactly, with rests written out; otherwise later bars would drift
        // against the other parts.
        if (step - barStart != stepsPerBar)
            return Error{fmt::format("part '{}' bar {} lasts {} steps, not {}", part.instrument,
                                     part.bars + 1, step - barStart, stepsPerBar)};
        ++part.bars;
    }
    // RenderTrack steps through the track by part.bars, so a count of 0 would never end.
    if (part.bars == 0)
        return Error{fmt::format("part '{}' has no bars", part.instrument)};
    return part;
}

Result<Instrument> ReadInstrument(const Json& json) {
    Instrument instrument;
    auto layers = ReadLayers(json);
    if (!layers)
        return Error{layers.ErrorMessage()};
    instrument.layers = std::move(layers).Value();
    instrument.sustain = json.value("sustain", false);
    instrument.fixedPitch = json.value("fixedPitch", false);
    return instrument;
}

Result<Track> ReadTrack(const Json& json) {
    Track track;
    track.name = json.value("name", std::string());
    track.bpm = json.value("bpm", track.bpm);
    track.beatsPerBar = json.value("beatsPerBar", track.beatsPerBar);
    track.stepsPerBeat = json.value("stepsPerBeat", track.stepsPerBeat);
    track.peak = json.value("peak", track.peak);
    track.room = ReadRoom(json);
    // StepSeconds divides by the bpm, and bars are measured in StepsPerBar, so both are checked
    // before the parts are read.
    if (track.name.empty() || track.bpm <= 0.0f || track.StepsPerBar() <= 0)
        return Error{"a track needs a 'name', a positive 'bpm' and whole bars"};
    // Kept in a named value because items() only refers to the object; a temporary inside the loop
    // header could be gone before the first pass.
    const Json instruments = json.value("instruments", Json::object());
    for (const auto& [name, definition] : instruments.items()) {
        auto instrument = ReadInstrument(definition);
        if (!instrument)
            return Error{
                fmt::format("track '{}' instrument '{}': {}", track.name, name, instrument.ErrorMessage())};
        track.instruments.emplace_back(name, std::move(instrument).Value());
    }
    for (const auto& definition : json.value("parts", Json::array())) {
        auto part = ReadPart(definition, track.StepsPerBar());
        if (!part)
            return Error{fmt::format("track '{}': {}", track.name, part.ErrorMessage())};
        // RenderTrack dereferences FindInstrument without a test and relies on this check, which
        // needs the instruments to be read before the parts.
        if (track.FindInstrument(part.Value().instrument) == nullptr)
            return Error{fmt::format("track '{}': no instrument '{}'", track.name, part.Value().instrument)};
        // The longest part sets the track's length and shorter ones repeat: a 2-bar part in a
        // 4-bar track starts at bars 0 and 2.
        track.bars = std::max(track.bars, part.Value().bars);
        track.parts.push_back(std::move(part).Value());
    }
    if (track.parts.empty())
        return Error{fmt::format("track '{}' has no parts", track.name)};
    return track;
}

} // namespace

// Grades count from 0: "hit" with 3 grades gives hit_0, hit_1 and hit_2.
std::string Sound::GradeName(int grade) const {
    return grades > 1 ? fmt::format("{}_{}", name, grade) : name;
}

const Instrument* Track::FindInstrument(const std::string& instrument) const {
    for (const auto& [named, definition] : instruments)
        if (named == instrument)
            return &definition;
    return nullptr;
}

// A recipe may hold sounds, a track, both or neither; with neither the result is empty and no
// error. The first failure ends the whole recipe, so no partial result comes out.
Result<RecipeFile> ParseRecipe(const Json& json, const std::string& file) {
    RecipeFile recipe;
    try {
        for (const auto& definition : json.value("sounds", Json::array())) {
            auto sound = ReadSound(definition);
            if (!sound)
                return Error{fmt::format("Recipe '{}': {}", file, sound.ErrorMessage())};
            recipe.sounds.push_back(std::move(sound).Value());
        }
        if (json.contains("track")) {
            auto track = ReadTrack(json["track"]);
            if (!track)
                return Error{fmt::format("Recipe '{}': {}", file, track.ErrorMessage())};
            recipe.tracks.push_back(std::move(track).Value());
        }
    } catch (const std::exception& e) { // a value of the wrong JSON type, a bad number in a note token
        return Error{fmt::format("Recipe '{}': {}", file, e.what())};
    }
    return recipe;
}

} // namespace soundc
