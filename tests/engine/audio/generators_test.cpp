// Sound generators: envelopes, tones, chords, noise, chirps, music loops and layering.
#include "engine/audio/generators.h"
#include "tests/engine/audio/audio_fixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace engine {
namespace {

using GeneratorsTest = lanesplit::testing::HeadlessTest;
using testing::PowerAt;

// Frequency of a tone over a stretch, from the times of its rising zero crossings.
double CrossingRate(std::span<const float> signal)
{
    // Negative means no crossing found yet; real crossing times are never below zero.
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < signal.size(); ++i) {
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f) {
            // Places the crossing between the two samples by a straight line: going from -0.1 to
            // 0.3 it lies 0.25 of a sample after i - 1.
            last = static_cast<double>(i - 1) + signal[i - 1] / (signal[i - 1] - signal[i]);
            first = first < 0.0 ? last : first;
            ++crossings;
        }
    }
    // N crossings enclose N - 1 periods: three of them at 10, 110 and 210 give 2 * 48000 / 200 =
    // 480 Hz. With fewer than two there is no period to measure.
    return crossings > 1 ? (crossings - 1) * 48000.0 / (last - first) : 0.0;
}

// Energy of the sample-to-sample differences over the energy of the samples: high for white noise.
double Roughness(std::span<const float> signal)
{
    double differences = 0.0;
    double energy = 0.0;
    for (size_t i = 1; i < signal.size(); ++i) {
        differences += static_cast<double>(signal[i] - signal[i - 1]) * (signal[i] - signal[i - 1]);
        energy += static_cast<double>(signal[i]) * signal[i];
    }
    // Independent samples give about 2, since the variances of both neighbours add up in their
    // difference; a slow signal gives nearly 0. The signal must not be silent, or this is 0 / 0.
    return differences / energy;
}

float Peak(std::span<const float> signal)
{
    float peak = 0.0f;
    for (float sample : signal) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

// Times are seconds at 48 kHz, and the index counts floats rather than frames, so they hold for
// mono clips. Both ends are clamped to the data, which lets the huge default mean the whole clip.
// The span copies nothing and is good only while the samples live.
std::span<const float> Samples(const std::shared_ptr<AudioClip>& clip, double from = 0.0, double to = 1e9)
{
    const std::vector<float>& data = clip->sampleData().data;
    const auto begin = std::min(data.size(), static_cast<size_t>(from * 48000.0));
    const auto end = std::min(data.size(), static_cast<size_t>(to * 48000.0));
    return std::span<const float>(data).subspan(begin, end - begin);
}

TEST(EnvelopeTest, AttackDecaySustainRelease)
{
    const Envelope envelope{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
    const struct {
        float time;
        float held;
        float level;
    } cases[] = {
        {-0.1f, 0.5f, 0.0f}, {0.05f, 0.5f, 0.5f}, // half way up
        {0.1f, 0.5f, 1.0f}, {0.15f, 0.5f, 0.75f}, // half way down to the sustain
        {0.3f, 0.5f, 0.5f}, {0.6f, 0.5f, 0.25f}, // half way through the release
        {0.7f, 0.5f, 0.0f}, {0.15f, 0.05f, 0.25f}, // released during the attack, from the level reached
    };
    // The release falls from the level at the moment of letting go: held for 0.05 s the attack has
    // reached 0.5, and at 0.15 s half of the 0.2 s release is over, leaving 0.25.
    for (const auto& c : cases) {
        EXPECT_NEAR(envelope.Evaluate(c.time, c.held), c.level, 1e-5f) << c.time << " held " << c.held;
    }
}

TEST_F(GeneratorsTest, TonesHaveTheirFrequencyLevelAndLength)
{
    for (Waveform waveform : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        const auto tone = MakeTone("a4", 440.0f, 0.5f, waveform, 0.5f);
        ASSERT_NE(tone, nullptr);
        EXPECT_EQ(tone->name(), "a4");
        EXPECT_EQ(tone->frequency(), 48000);
        EXPECT_EQ(tone->channels(), 1);
        EXPECT_EQ(tone->samples(), 24960); // held plus the default release
        const auto body = Samples(tone, 0.05, 0.45);
        EXPECT_NEAR(CrossingRate(body), 440.0, 3.0) << static_cast<int>(waveform);
        // 660 Hz is no harmonic of 440 Hz, so even the square and saw waves have next to nothing
        // there.
        EXPECT_GT(PowerAt(body, 440.0), 10.0 * PowerAt(body, 660.0)) << static_cast<int>(waveform);
        EXPECT_NEAR(Peak(body), 0.5f, 0.08f) << static_cast<int>(waveform);
        EXPECT_LT(std::fabs(tone->sampleData().data.back()), 1e-3f); // released
    }
    EXPECT_NEAR(MidiToFrequency(69.0f), 440.0f, 1e-3f);
    EXPECT_NEAR(MidiToFrequency(60.0f), 261.626f, 1e-2f);
}

TEST_F(GeneratorsTest, AChordHoldsEachOfItsNotes)
{
    const float notes[] = {261.63f, 329.63f, 392.0f};
    const auto chord = MakeChord("c_major", notes, 0.5f);
    const auto body = Samples(chord, 0.05, 0.45);
    const double off = PowerAt(body, 300.0);
    for (float note : notes) {
        EXPECT_GT(PowerAt(body, note), 50.0 * off) << note;
    }
    // The amplitude limits the sum: three notes at 0.5 each could otherwise reach 1.5.
    EXPECT_LE(Peak(body), 0.5f + 1e-4f);
}

TEST_F(GeneratorsTest, AChirpSweepsBetweenItsFrequencies)
{
    const auto chirp = MakeChirp("rise", 200.0f, 800.0f, 1.0f);
    // An exponential sweep has 200 * 4^t Hz at t seconds: about 207 in the middle of this window,
    // 400 at half way, where a linear one would have 500, and 773 at 0.975 s.
    EXPECT_NEAR(CrossingRate(Samples(chirp, 0.0, 0.05)), 205.0, 15.0);
    EXPECT_NEAR(CrossingRate(Samples(chirp, 0.475, 0.525)), 400.0, 15.0); // half way, exponentially
    EXPECT_NEAR(CrossingRate(Samples(chirp, 0.95, 1.0)), 773.0, 15.0);
}

TEST_F(GeneratorsTest, NoiseBurstsRepeatBySeedAndReachTheirAmplitude)
{
    const auto a = MakeNoiseBurst("crash", 0.3f, 0.7f, {}, 0.0f, 7);
    const auto b = MakeNoiseBurst("crash", 0.3f, 0.7f, {}, 0.0f, 7);
    const auto c = MakeNoiseBurst("crash", 0.3f, 0.7f, {}, 0.0f, 8);
    EXPECT_EQ(a->sampleData().data, b->sampleData().data);
    EXPECT_NE(a->sampleData().data, c->sampleData().data);
    EXPECT_FLOAT_EQ(Peak(Samples(a)), 0.7f);

    // Low-passed noise is far smoother.
    const auto rumble = MakeNoiseBurst("rumble", 0.3f, 0.7f, {}, 300.0f, 7);
    // Filtering takes energy away, so the level has to be set after it.
    EXPECT_FLOAT_EQ(Peak(Samples(rumble)), 0.7f);
    EXPECT_GT(Roughness(Samples(a)), 1.5);
    EXPECT_LT(Roughness(Samples(rumble)), 0.15);
}

TEST_F(GeneratorsTest, AMusicLoopIsItsStepsLongAndWrapsItsTails)
{
    MusicPattern pattern{.bpm = 120.0f, .stepsPerBeat = 4, .steps = 16}; // 2 s, 0.125 s a step
    MusicTrack lead{.waveform = Waveform::Square, .amplitude = 0.3f};
    // The second note starts at 1.875 s and ends at 2.125 s, past the loop's 2 s, so its last
    // 0.125 s belongs at the start.
    lead.notes = {{.step = 4, .length = 2, .note = 69.0f}, {.step = 15, .length = 2, .note = 69.0f}};
    MusicTrack kick{.waveform = Waveform::Sine, .amplitude = 0.5f, .pitchEnd = 0.3f};
    kick.notes = {{.step = 8, .length = 1, .note = 40.0f}};
    pattern.tracks = {lead, kick};
    const auto loop = MakeMusicLoop("menu_music", pattern);
    EXPECT_EQ(loop->samples(), 96000);

    // Exactly zero: the wrapped note and its release must be over by 0.4 s.
    EXPECT_EQ(Peak(Samples(loop, 0.4, 0.49)), 0.0f); // before the first note
    EXPECT_GT(Peak(Samples(loop, 0.5, 0.7)), 0.25f); // the note at step 4
    EXPECT_NEAR(CrossingRate(Samples(loop, 0.52, 0.72)), 440.0, 10.0);
    // The note at step 15 lasts two steps: its second half sounds at the start of the loop.
    EXPECT_GT(Peak(Samples(loop, 0.0, 0.1)), 0.25f);
    EXPECT_NEAR(CrossingRate(Samples(loop, 0.01, 0.11)), 440.0, 15.0);
    // The kick falls in pitch over its step.
    EXPECT_GT(Peak(Samples(loop, 1.0, 1.1)), 0.3f);
}

TEST_F(GeneratorsTest, MixedClipsAddUpAtTheirOffsets)
{
    const auto low = AudioClip::FromSamples("low", std::vector<float>(1000, 0.25f), 1, 48000);
    std::vector<float> stereo;
    for (int i = 0; i < 1000; ++i) {
        stereo.push_back(0.1f);
        stereo.push_back(-0.1f);
    }
    const auto wide = AudioClip::FromSamples("wide", stereo, 2, 48000);
    // The layers hold bare pointers, so both clips must outlive the mix call. The second starts
    // 0.01 s, or 480 frames, late, which makes the mix 480 + 1000 frames long.
    const ClipLayer layers[] = {{low.get(), 2.0f, 0.0f}, {wide.get(), 1.0f, 0.01f}};
    const auto mix = MixClips("impact", layers);
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(mix->channels(), 2);
    EXPECT_EQ(mix->samples(), 1480);
    float frame[2];
    const struct {
        int at;
        float left;
        float right;
    } cases[] = {{0, 0.5f, 0.5f}, {500, 0.6f, 0.4f}, {1200, 0.1f, -0.1f}};
    // Frame 500 has both layers: 0.25 * 2 + 0.1 = 0.6 left and 0.5 - 0.1 = 0.4 right, the mono
    // clip going to both sides. By frame 1200 only the stereo clip is left.
    for (const auto& c : cases) {
        ASSERT_TRUE(mix->GetData(frame, c.at));
        EXPECT_FLOAT_EQ(frame[0], c.left) << c.at;
        EXPECT_FLOAT_EQ(frame[1], c.right) << c.at;
    }

    const auto slow = AudioClip::Create("slow", 100, 1, 22050);
    const ClipLayer wrong[] = {{slow.get(), 1.0f, 0.0f}};
    // A clip at another rate is refused with a log entry, and the result is an empty clip, not
    // null.
    EXPECT_EQ(MixClips("bad", wrong)->samples(), 0);
    EXPECT_TRUE(log().Contains("slow is not at 48 kHz"));
}

} // namespace
} // namespace engine
