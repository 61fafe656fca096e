/*
 * Computes audio clips from formulas: tones, chords, noise bursts, chirps, music loops and mixes
 * of existing clips. The Make functions size a mono buffer in frames, let AddNote add notes into
 * it and pass it to Finish. AddNote takes each sample from an Oscillator and shapes it with
 * Envelope::Evaluate. Notes are summed without clipping, so amplitudes have to allow for overlaps.
 * MixClips works on finished clips instead and can give more than one channel.
 */
#include "engine/audio/generators.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr double kRate = kGeneratedSampleRate;

// Band-limited step correction for the square and saw edges (polyBLEP).
double Blep(double phase, double increment)
{
    // Just after the edge. At phase 0 the result is -1, which brings both the saw's -1 and the
    // square's 1 to 0, the middle of the step. Further than one increment from the wrap there is
    // no correction.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One note's oscillator and noise state.
struct Oscillator {
    Waveform waveform = Waveform::Sine;
    double phase = 0.0;
    // Must not be zero, or the xorshift stays at zero.
    uint32_t noise = 1;
    float lowPassState = 0.0f;
    float lowPassCoefficient = 1.0f; // 1: no filtering

    float Next(double frequency)
    {
        // The lower bound keeps Blep from dividing by zero; the upper one is half the sample rate,
        // two samples per cycle.
        const double increment = std::clamp(frequency / kRate, 1e-9, 0.5);
        double value = 0.0;
        switch (waveform) {
        case Waveform::Sine:
            value = std::sin(kTwoPi * phase);
            break;
        case Waveform::Square:
            // The square steps up at phase 0 and down at 0.5, so the second correction is shifted
            // by half a cycle and subtracted.
            value = (phase < 0.5 ? 1.0 : -1.0) + Blep(phase, increment)
                - Blep(std::fmod(phase + 0.5, 1.0), increment);
            break;
        case Waveform::Triangle:
            // Runs from -1 at phase 0 to 1 at 0.5 and back. It has no steps, so it needs no edge
            // correction.
            value = 1.0 - 4.0 * std::fabs(phase - 0.5);
            break;
        case Waveform::Saw:
            value = 2.0 * phase - 1.0 - Blep(phase, increment);
            break;
        case Waveform::Noise: {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const float white = static_cast<float>(noise >> 8) * (2.0f / 16777216.0f) - 1.0f;
            lowPassState += (white - lowPassState) * lowPassCoefficient;
            // Returns before the phase moves on, as noise has no pitch: the frequency passed in
            // has no effect.
            return lowPassState;
        }
        }
        phase += increment;
        phase -= std::floor(phase);
        return static_cast<float>(value);
    }
};

float LowPassCoefficient(float cutoff)
{
    // Step of a one-pole filter: 1000 Hz at 48 kHz gives 1 - exp(-0.131), about 0.12. A cutoff of
    // zero or less gives 1, which lets the noise through unchanged.
    return cutoff > 0.0f ? static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / kRate)) : 1.0f;
}

int64_t FramesOf(double seconds)
{
    // Rounds to the nearest frame, so 0.1 s is 4800 frames at 48 kHz; negative times give 0.
    return std::max<int64_t>(0, static_cast<int64_t>(std::llround(seconds * kRate)));
}

struct NoteShape {
    double from = 440.0;
    double to = 440.0; // exponential sweep over the held time
    float held = 0.1f;
    float amplitude = 0.5f;
    Envelope envelope{};
};

// Adds one note into `out` from frame `start`; with `wrap`, what runs past the end continues at the
// start.
void AddNote(std::vector<float>& out, int64_t start, const NoteShape& note, Oscillator oscillator, bool wrap)
{
    const auto length = static_cast<int64_t>(out.size());
    // An empty buffer would also make the modulo below divide by zero.
    if (length == 0) {
        return;
    }
    const int64_t frames = FramesOf(static_cast<double>(note.held) + std::max(note.envelope.release, 0.0f));
    // Noise bursts pass 0 for both frequencies, so the ratio falls back to 1 instead of dividing
    // by it.
    const double ratio = note.from > 0.0 ? note.to / note.from : 1.0;
    for (int64_t i = 0; i < frames; ++i) {
        int64_t at = start + i;
        if (at >= length) {
            if (!wrap) {
                break;
            }
            at %= length;
        }
        const double t = static_cast<double>(i) / kRate;
        const double sweep = note.held > 0.0f ? std::min(t / note.held, 1.0) : 1.0;
        // Equal times give equal intervals: from 200 to 800 Hz the halfway point is 200 × 4^0.5 =
        // 400 Hz. After the held time the note stays at its end frequency through the release.
        const double frequency = note.from * std::pow(ratio, sweep);
        const float level = note.envelope.Evaluate(static_cast<float>(t), note.held);
        out[static_cast<size_t>(at)] += oscillator.Next(frequency) * level * note.amplitude;
    }
}

std::shared_ptr<AudioClip> Finish(std::string name, std::vector<float> samples)
{
    return AudioClip::FromSamples(std::move(name), std::move(samples), 1, kGeneratedSampleRate);
}

} // namespace

float Envelope::Evaluate(float time, float held) const
{
    if (time < 0.0f) {
        return 0.0f;
    }
    // With attack 0.1, decay 0.1 and sustain 0.5, time 0.15 gives 1 - 0.5 × 0.5 = 0.75. A zero
    // attack or decay fails its comparison, so it is not divided by.
    auto holding = [this](float t) {
        if (t < attack) {
            return t / attack;
        }
        if (t < attack + decay) {
            return 1.0f - (1.0f - sustain) * (t - attack) / decay;
        }
        return sustain;
    };
    if (time <= held) {
        return holding(time);
    }
    const float since = time - held;
    // A zero release ends here, before the division.
    if (since >= release) {
        return 0.0f;
    }
    // Fades from the level reached when the held time ended, which may be mid-attack: holding 0.05
    // s of a 0.1 s attack releases from 0.5.
    return holding(held) * (1.0f - since / release);
}

float MidiToFrequency(float note)
{
    // Note 69 is 440 Hz and 12 notes double it, so note 81 gives 880 Hz.
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

std::shared_ptr<AudioClip> MakeTone(std::string name, float frequency, float held, Waveform waveform,
    float amplitude, const Envelope& envelope)
{
    const float chord[] = {frequency};
    return MakeChord(std::move(name), chord, held, waveform, amplitude, envelope);
}

std::shared_ptr<AudioClip> MakeChord(std::string name, std::span<const float> frequencies, float held,
    Waveform waveform, float amplitude, const Envelope& envelope)
{
    std::vector<float> samples(static_cast<size_t>(FramesOf(static_cast<double>(held) + envelope.release)));
    // Splitting the amplitude keeps the sum within it: three notes at 0.6 get 0.2 each. An empty
    // chord gives a silent clip of full length.
    const float share = frequencies.empty() ? 0.0f : amplitude / static_cast<float>(frequencies.size());
    uint32_t seed = 1;
    for (float frequency : frequencies) {
        // Separate seeds keep noise notes from being identical copies of each other.
        Oscillator oscillator{.waveform = waveform, .noise = seed++};
        AddNote(samples, 0, NoteShape{frequency, frequency, held, share, envelope}, oscillator, false);
    }
    return Finish(std::move(name), std::move(samples));
}

std::shared_ptr<AudioClip> MakeNoiseBurst(
    std::string name, float held, float amplitude, const Envelope& envelope, float lowPass, uint32_t seed)
{
    std::vector<float> samples(static_cast<size_t>(FramesOf(static_cast<double>(held) + envelope.release)));
    Oscillator oscillator{.waveform = Waveform::Noise,
        .noise = seed != 0 ? seed : 1,
        .lowPassCoefficient = LowPassCoefficient(lowPass)};
    AddNote(samples, 0, NoteShape{0.0, 0.0, held, 1.0f, envelope}, oscillator, false);
    // Filtering lowers the level: scale the burst so its peak is the amplitude.
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    // A silent burst has no peak to divide by and stays as it is.
    if (peak > 0.0f) {
        for (float& sample : samples) {
            sample *= amplitude / peak;
        }
    }
    return Finish(std::move(name), std::move(samples));
}

std::shared_ptr<AudioClip> MakeChirp(std::string name, float from, float to, float held, Waveform waveform,
    float amplitude, const Envelope& envelope)
{
    std::vector<float> samples(static_cast<size_t>(FramesOf(static_cast<double>(held) + envelope.release)));
    AddNote(
        samples, 0, NoteShape{from, to, held, amplitude, envelope}, Oscillator{.waveform = waveform}, false);
    return Finish(std::move(name), std::move(samples));
}

std::shared_ptr<AudioClip> MakeMusicLoop(std::string name, const MusicPattern& pattern)
{
    // 120 bpm with 4 steps per beat makes 0.125 s a step, so 16 steps last 2 s.
    const double stepSeconds = 60.0 / std::max(pattern.bpm, 1.0f) / std::max(pattern.stepsPerBeat, 1);
    std::vector<float> samples(static_cast<size_t>(FramesOf(stepSeconds * std::max(pattern.steps, 0))));
    uint32_t seed = 1;
    for (const MusicTrack& track : pattern.tracks) {
        for (const MusicNote& note : track.notes) {
            const double frequency = MidiToFrequency(note.note);
            // pitchEnd is a factor on the frequency: 0.5 lets the note fall one octave over its
            // held time.
            const NoteShape shape{
                frequency,
                frequency * track.pitchEnd,
                static_cast<float>(stepSeconds * std::max(note.length, 1)),
                track.amplitude * note.velocity,
                track.envelope,
            };
            Oscillator oscillator{.waveform = track.waveform,
                .noise = seed++,
                .lowPassCoefficient = LowPassCoefficient(track.lowPass)};
            // The start comes from the step number rather than a running sum, so rounding does not
            // build up. Wrapping carries the tails of the last notes into the beginning, so they
            // are not cut off at the loop's seam.
            AddNote(samples, FramesOf(stepSeconds * note.step), shape, oscillator, true);
        }
    }
    return Finish(std::move(name), std::move(samples));
}

// The first pass finds the channel count and length, the second adds the samples. Both must skip
// the same layers, because the buffer is sized from those the first pass accepts.
std::shared_ptr<AudioClip> MixClips(std::string name, std::span<const ClipLayer> layers)
{
    int32_t channels = 1;
    int64_t frames = 0;
    for (const ClipLayer& layer : layers) {
        if (layer.clip == nullptr) {
            continue;
        }
        if (layer.clip->frequency() != kGeneratedSampleRate) {
            Debug::LogError("MixClips " + name + ": " + layer.clip->name() + " is not at 48 kHz; left out");
            continue;
        }
        channels = std::max(channels, layer.clip->channels());
        // A negative offset counts as 0. A one-second layer at offset 0.5 needs 72000 frames.
        frames = std::max(frames, FramesOf(std::max(layer.offset, 0.0f)) + layer.clip->samples());
    }
    std::vector<float> mixed(static_cast<size_t>(frames * channels), 0.0f);
    for (const ClipLayer& layer : layers) {
        if (layer.clip == nullptr || layer.clip->frequency() != kGeneratedSampleRate) {
            continue;
        }
        const ClipSamples& source = layer.clip->sampleData();
        const int64_t start = FramesOf(std::max(layer.offset, 0.0f));
        for (int64_t i = 0; i < source.frames; ++i) {
            for (int32_t c = 0; c < channels; ++c) {
                // A mono layer goes to both channels of a stereo mix.
                const float sample
                    = source
                          .data[static_cast<size_t>(i * source.channels + std::min(c, source.channels - 1))];
                // Samples are interleaved: frame 3, channel 1 of a stereo mix is index 7. Nothing
                // is clipped, so overlapping layers can go beyond 1.
                mixed[static_cast<size_t>((start + i) * channels + c)] += sample * layer.gain;
            }
        }
    }
    return AudioClip::FromSamples(std::move(name), std::move(mixed), channels, kGeneratedSampleRate);
}

} // namespace engine
