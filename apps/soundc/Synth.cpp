/*
 * Renders sounds and tracks to float samples at kSampleRate and converts them to 16-bit.
 * RenderSound and RenderTrack size a buffer and call RenderLayer for each layer; it resolves the
 * ramps into a Voice and picks a renderer, which adds its samples to the buffer through Span.
 * AddRoom then runs once on the finished mix. Random numbers come from an Rng seeded by name and
 * position, so the order of draws is part of the result: moving or adding one changes the clip.
 */
#include "apps/soundc/Synth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

namespace soundc {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = kSampleRate;
constexpr double kTailConstants = 6.9; // decay time constants until -60 dB
constexpr int kFilterUpdate = 16;      // samples between filter coefficient updates

// xorshift64*: fixed seeds give the same noise on every machine and build.
class Rng {
public:
    // A state of 0 would stay 0 under the shifts, so a zero seed is replaced.
    explicit Rng(std::uint64_t seed) : m_state(seed != 0 ? seed : 0x9E3779B97F4A7C15ull) {}
    double Uniform() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return static_cast<double>((m_state * 2685821657736338717ull) >> 11) / 9007199254740992.0;
    }
    double Signed() { return Uniform() * 2.0 - 1.0; }

private:
    std::uint64_t m_state;
};

std::uint64_t Hash(std::string_view text, std::uint64_t salt) {
    std::uint64_t h = 1469598103934665603ull ^ salt;
    for (char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// RBJ cookbook biquad.
class Biquad {
public:
    // The frequency is held between 20 Hz and 9922.5 Hz, below half the sample rate, and q at 0.1
    // or more. The delay state is kept, so a sweep may call this mid-sound without a restart. None
    // does not yield a plain pass-through here, so callers skip Process for it.
    void Set(FilterKind kind, double freq, double q) {
        const double w = kTwoPi * std::clamp(freq, 20.0, kRate * 0.45) / kRate;
        const double alpha = std::sin(w) / (2.0 * std::max(q, 0.1));
        const double c = std::cos(w);
        double b0 = 1, b1 = 0, b2 = 0;
        if (kind == FilterKind::Lowpass)
            b0 = b2 = (1 - c) / 2, b1 = 1 - c;
        else if (kind == FilterKind::Highpass)
            b0 = b2 = (1 + c) / 2, b1 = -(1 + c);
        else if (kind == FilterKind::Bandpass)
            b0 = alpha, b1 = 0, b2 = -alpha;
        const double a0 = 1 + alpha;
        m_b0 = b0 / a0, m_b1 = b1 / a0, m_b2 = b2 / a0, m_a1 = -2 * c / a0, m_a2 = (1 - alpha) / a0;
    }
    double Process(double x) {
        const double y = m_b0 * x + m_z1;
        // m_z1 takes the old m_z2, so these two updates can't be swapped.
        m_z1 = m_b1 * x - m_a1 * y + m_z2;
        m_z2 = m_b2 * x - m_a2 * y;
        return y;
    }

private:
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0, m_z1 = 0, m_z2 = 0;
};

// A layer's numbers at one grade, with what a note adds: its pitch, its length and its loudness.
struct Voice {
    double start, gain, attack, hold, decay, freq, freqEnd, glide, cutoff, cutoffEnd, q, ratio, index,
        indexDecay, spread;
    int count;
};

// The values are matched to Voice by position, so both lists must change together. Pitch scales
// the glide's end as well as its start, which keeps the interval; an end of 0 stays 0, meaning no
// glide. The floors of 0.0001 s keep glide and indexDecay usable as divisors. The count is
// rounded: 3.5 becomes 4.
Voice At(const Layer& layer, float t, double pitch, double extraHold, double velocity) {
    return {layer.start.At(t),
            layer.gain.At(t) * velocity,
            std::max(1e-4f, layer.attack.At(t)),
            layer.hold.At(t) + extraHold,
            layer.decay.At(t),
            layer.freq.At(t) * pitch,
            layer.freqEnd.At(t) * pitch,
            std::max(1e-4f, layer.glide.At(t)),
            layer.cutoff.At(t),
            layer.cutoffEnd.At(t),
            layer.q.At(t),
            layer.ratio.At(t),
            layer.index.At(t),
            std::max(1e-4f, layer.indexDecay.At(t)),
            layer.spread.At(t),
            std::max(1, static_cast<int>(std::lround(layer.count.At(t))))};
}

// The decay is passed apart from the voice because each partial scales its own. With an attack of
// 0.002, no hold and a decay of 0.1, the level is 1 at 0.002 s and 0.37 at 0.102 s.
double Envelope(const Voice& v, double t, double decay) {
    if (t < v.attack)
        return t / v.attack;
    if (t < v.attack + v.hold)
        return 1.0;
    return std::exp(-(t - v.attack - v.hold) / decay);
}

double Duration(const Voice& v, double decay) {
    return v.attack + v.hold + decay * kTailConstants;
}

double Glide(double from, double to, double t, double constant) {
    // From 440 to 220 with a constant of 0.05, the value at 0.05 s is 220 + 220 * 0.368, about
    // 301.
    return to > 0.0 ? to + (from - to) * std::exp(-t / constant) : from;
}

// Calls add(sample index, seconds since the layer's start) over the layer's span inside the buffer.
template <typename F> void Span(std::vector<float>& out, double start, double duration, F add) {
    const auto first = static_cast<std::int64_t>(std::ceil(start * kRate));
    const auto last = std::min<std::int64_t>(static_cast<std::int64_t>(out.size()),
                                             static_cast<std::int64_t>((start + duration) * kRate));
    // Samples are added, not set, so layers mix. add runs once per sample in rising order, which
    // the renderers need to advance their phases and filters. What falls outside the buffer is
    // dropped.
    for (std::int64_t i = std::max<std::int64_t>(first, 0); i < last; ++i)
        out[static_cast<std::size_t>(i)] += static_cast<float>(add(static_cast<double>(i) / kRate - start));
}

void RenderTone(const Layer& layer, const Voice& v, std::vector<float>& out) {
    // Dividing by the sum of amplitudes keeps the peak within the gain however many partials there
    // are: 1 and 0.5 give 1.5.
    double norm = 0.0;
    for (const auto& p : layer.partials)
        norm += std::abs(p.amplitude);
    std::vector<double> phases(layer.partials.size(), 0.0);
    double phase = 0.0;
    Span(out, v.start, Duration(v, v.decay), [&](double t) {
        const double freq = Glide(v.freq, v.freqEnd, t, v.glide);
        double sum = 0.0;
        for (std::size_t k = 0; k < layer.partials.size(); ++k) {
            const Partial& p = layer.partials[k];
            if (freq * p.ratio >= kRate * 0.45) // above what the rate can carry: it would fold back down
                continue;
            const double x = phase * p.ratio;
            const double wave =
                layer.triangle ? 2.0 / std::numbers::pi * std::asin(std::sin(x)) : std::sin(x);
            sum += p.amplitude * wave * Envelope(v, t, v.decay * p.decayScale);
        }
        // The phase is summed sample by sample because the frequency may glide; frequency times t
        // would give the wrong pitch during a glide.
        phase += kTwoPi * freq / kRate;
        return v.gain * sum / norm;
    });
}

void RenderNoise(const Layer& layer, const Voice& v, Rng& rng, std::vector<float>& out) {
    Biquad filter;
    int sinceUpdate = 0;
    Span(out, v.start, Duration(v, v.decay), [&](double t) {
        // A sweep moves in small steps: the counter starts at 0 and is reset to 16, giving updates
        // at samples 0, 17, 34 and so on.
        if (sinceUpdate-- <= 0) {
            filter.Set(layer.filter, Glide(v.cutoff, v.cutoffEnd, t, v.glide), v.q);
            sinceUpdate = kFilterUpdate;
        }
        const double noise = rng.Signed();
        const double shaped = layer.filter == FilterKind::None ? noise : filter.Process(noise);
        return v.gain * shaped * Envelope(v, t, v.decay);
    });
}

void RenderBell(const Voice& v, std::vector<float>& out) {
    double carrier = 0.0, modulator = 0.0;
    Span(out, v.start, Duration(v, v.decay), [&](double t) {
        // The modulation depth has its own time constant, so the overtones can die before the note
        // does: a depth of 2 is 0.74 after one indexDecay.
        const double index = v.index * std::exp(-t / v.indexDecay);
        const double sample = std::sin(carrier + index * std::sin(modulator));
        const double freq = Glide(v.freq, v.freqEnd, t, v.glide);
        carrier += kTwoPi * freq / kRate;
        modulator += kTwoPi * freq * v.ratio / kRate;
        return v.gain * sample * Envelope(v, t, v.decay);
    });
}

// Many short clicks, denser at first and fading, each through its own band around the layer's frequency.
void RenderScatter(const Layer& layer, const Voice& v, Rng& rng, std::vector<float>& out) {
    for (int i = 0; i < v.count; ++i) {
        // The power crowds the clicks towards the start: a draw of 0.5 lands at 0.33 of the
        // spread.
        const double at = v.spread * std::pow(rng.Uniform(), 1.6);
        Voice click = v;
        click.start = v.start + at;
        // A random 0.35 to 1 of the gain, less the later the click comes: at the end of a 0.2 s
        // spread the fade is exp(-1 / 0.6), about 0.19. The floor of 0.01 avoids dividing by a
        // spread of 0.
        click.gain = v.gain * (0.35 + 0.65 * rng.Uniform()) * std::exp(-at / std::max(0.01, v.spread * 0.6));
        click.hold = 0.0;
        Biquad band;
        band.Set(FilterKind::Bandpass, v.freq * (0.75 + 0.6 * rng.Uniform()), v.q);
        const auto kind = layer.filter;
        Biquad shape;
        shape.Set(kind == FilterKind::None ? FilterKind::Lowpass : kind, v.cutoff, 0.707);
        Span(out, click.start, Duration(click, click.decay), [&](double t) {
            double x = band.Process(rng.Signed());
            x = kind == FilterKind::None ? x : shape.Process(x);
            return click.gain * x * Envelope(click, t, click.decay);
        });
    }
}

void RenderLayer(const Layer& layer, float t, double pitch, double extraHold, double velocity, double offset,
                 Rng& rng, std::vector<float>& out) {
    const std::size_t repeats = std::max<std::size_t>(1, layer.notes.size());
    for (std::size_t n = 0; n < repeats; ++n) {
        // Notes are factors on the pitch: with a freq of 440, notes 1 and 1.5 and a step of 0.1,
        // 440 Hz plays first and 660 Hz starts 0.1 s later.
        const double notePitch = layer.notes.empty() ? pitch : pitch * layer.notes[n];
        Voice v = At(layer, t, notePitch, extraHold, velocity);
        v.start += offset + static_cast<double>(n) * layer.step.At(t);
        switch (layer.kind) {
        case LayerKind::Tone:
            RenderTone(layer, v, out);
            break;
        case LayerKind::Noise:
            RenderNoise(layer, v, rng, out);
            break;
        case LayerKind::Fm:
            RenderBell(v, out);
            break;
        case LayerKind::Scatter:
            RenderScatter(layer, v, rng, out);
            break;
        }
    }
}

// Schroeder's reverb: four damped combs in parallel, then two allpasses. The echo is returned alone.
std::vector<float> Reverb(const std::vector<float>& dry, const Room& room) {
    static constexpr double kCombs[] = {0.0297, 0.0371, 0.0411, 0.0437};
    static constexpr double kAllpasses[] = {0.005, 0.0017};
    std::vector<double> wet(dry.size(), 0.0);
    for (double seconds : kCombs) {
        const auto delay = static_cast<std::size_t>(seconds * kRate);
        // Chosen so that the echo has dropped by 60 dB after room.time: a comb of 0.0297 s with a
        // time of 0.4 s gets about 0.6 per trip.
        const double feedback = std::pow(10.0, -3.0 * seconds / std::max(0.05f, room.time));
        std::vector<double> line(delay, 0.0);
        double low = 0.0;
        for (std::size_t i = 0; i < dry.size(); ++i) {
            // The slot still holds what was stored `delay` samples ago, so it is read before being
            // overwritten.
            const double out = line[i % delay];
            low = out * (1.0 - room.damp) + low * room.damp;
            line[i % delay] = dry[i] + low * feedback;
            wet[i] += out * 0.25;
        }
    }
    for (double seconds : kAllpasses) {
        const auto delay = static_cast<std::size_t>(seconds * kRate);
        std::vector<double> line(delay, 0.0);
        for (std::size_t i = 0; i < wet.size(); ++i) {
            const double buffered = line[i % delay];
            const double in = wet[i];
            line[i % delay] = in + buffered * 0.7;
            wet[i] = buffered - in * 0.7;
        }
    }
    return {wet.begin(), wet.end()};
}

void AddRoom(std::vector<float>& samples, const Room& room) {
    if (room.mix <= 0.0f)
        return;
    const std::vector<float> wet = Reverb(samples, room);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] += room.mix * wet[i];
}

} // namespace

std::vector<float> RenderSound(const Sound& sound, int grade) {
    // Three grades give t 0, 0.5 and 1; a lone grade uses the soft end of its ramps.
    const float t =
        sound.grades > 1 ? static_cast<float>(grade) / static_cast<float>(sound.grades - 1) : 0.0f;
    std::vector<float> samples(static_cast<std::size_t>(sound.length.At(t) * kRate), 0.0f);
    for (std::size_t i = 0; i < sound.layers.size(); ++i) {
        // A generator per layer and grade, so appending a layer leaves the noise of the earlier
        // ones as it was.
        Rng rng(Hash(sound.name, static_cast<std::uint64_t>(grade) * 131 + i));
        RenderLayer(sound.layers[i], t, 1.0, 0.0, 1.0, 0.0, rng, samples);
    }
    AddRoom(samples, sound.room);
    // A short fade at the very end, so a cut tail never clicks.
    const std::size_t fade = std::min<std::size_t>(samples.size(), static_cast<std::size_t>(0.02 * kRate));
    for (std::size_t i = 0; i < fade; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return samples;
}

std::vector<float> RenderTrack(const Track& track) {
    const double stepSeconds = track.StepSeconds();
    // At 90 bpm with 2 steps per beat a step is 1/3 s, so 4 bars of 8 steps last 10.67 s. The 4 s
    // beyond the loop hold notes and echoes still ringing at its end.
    const auto loop = static_cast<std::size_t>(track.bars * track.StepsPerBar() * stepSeconds * kRate);
    std::vector<float> samples(loop + static_cast<std::size_t>(4.0 * kRate), 0.0f);
    std::uint64_t eventIndex = 0;
    for (const Part& part : track.parts) {
        const Instrument& instrument = *track.FindInstrument(part.instrument);
        for (int bar = 0; bar < track.bars; bar += part.bars)
            for (const NoteEvent& event : part.events) {
                const double offset = (bar * track.StepsPerBar() + event.step) * stepSeconds;
                const double hold = instrument.sustain ? event.steps * stepSeconds : 0.0;
                std::vector<float> pitches = event.frequencies;
                // A drum hit, or an event of a fixedPitch instrument, plays once at factor 1.
                // Otherwise the factor is the note in hertz, so a layer with a freq of 1 sounds at
                // the note and one with 2 an octave above.
                if (pitches.empty() || instrument.fixedPitch)
                    pitches = {1.0f};
                for (float pitch : pitches)
                    for (const Layer& layer : instrument.layers) {
                        Rng rng(Hash(track.name, ++eventIndex));
                        RenderLayer(layer, 0.0f, pitch, hold, event.velocity, offset, rng, samples);
                    }
            }
    }
    AddRoom(samples, track.room);
    // The stretch past the loop is laid over its beginning, so on repeat the last notes ring on.
    // It follows AddRoom so that the reverb tail wraps too.
    for (std::size_t i = loop; i < samples.size(); ++i)
        samples[i - loop] += samples[i];
    samples.resize(loop);
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    if (peak > 0.0f)
        for (float& s : samples)
            s *= track.peak / peak;
    return samples;
}

engine::Result<std::vector<std::int16_t>> ToPcm16(const std::vector<float>& samples,
                                                  const std::string& name) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // NaN fails the comparison, so it needs a test of its own. Samples that are too loud are
        // refused rather than clamped.
        if (std::abs(samples[i]) >= kClipLevel || std::isnan(samples[i]))
            return engine::Error{
                fmt::format("Sound '{}' clips: sample {} is {:.3f}; lower its gain", name, i, samples[i])};
        pcm[i] = static_cast<std::int16_t>(std::lround(samples[i] * 32767.0f));
    }
    return pcm;
}

} // namespace soundc
