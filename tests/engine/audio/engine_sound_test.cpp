// The engine-sound synthesiser, heard through the mixer.
#include "engine/audio/engine_sound.h"
#include "tests/engine/audio/audio_fixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace engine {
namespace {

using testing::AudioTest;
using testing::PowerAt;

// Measures the power at each whole step of 1 Hz from the lower bound and keeps the largest. On a
// tie the lower frequency wins, since a later one must be strictly stronger.
double StrongestFrequency(const std::vector<float>& signal, double from, double to)
{
    double best = from;
    double bestPower = -1.0;
    for (double f = from; f <= to; f += 1.0) {
        const double power = PowerAt(signal, f);
        if (power > bestPower) {
            bestPower = power;
            best = f;
        }
    }
    return best;
}

// The frequency at each rising zero crossing of a pure tone, as (seconds, hertz).
std::vector<std::pair<double, double>> CrossingFrequencies(const std::vector<float>& signal)
{
    std::vector<std::pair<double, double>> out;
    // A negative value means no crossing has been seen yet. The first crossing just sets the
    // starting point, because a frequency needs the distance between two.
    double last = -1.0;
    for (size_t i = 1; i < signal.size(); ++i) {
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f) {
            // Places the crossing between two samples by a straight line. With -0.1 at sample 10
            // and 0.3 at sample 11 it lies at 10 + 0.1 / 0.4 = 10.25. Whole samples would be too
            // coarse: at 200 Hz a period is 240 samples, so one sample off shifts the result by
            // almost 1 Hz.
            const double at = static_cast<double>(i - 1) + signal[i - 1] / (signal[i - 1] - signal[i]);
            if (last >= 0.0) {
                out.emplace_back(at / 48000.0, 48000.0 / (at - last));
            }
            last = at;
        }
    }
    return out;
}

class EngineSoundTest : public AudioTest {
protected:
    // One harmonic only, so the waveform's frequency is the firing frequency.
    static EngineSoundDesc Pure(int cylinders, float smoothing = 0.02f)
    {
        EngineSoundDesc desc{.name = "pure", .cylinders = cylinders};
        // Idle and load use the same single harmonic, so the shape of the wave does not depend on
        // the load.
        desc.idleHarmonics = {1, 0, 0, 0, 0, 0, 0, 0};
        desc.loadHarmonics = {1, 0, 0, 0, 0, 0, 0, 0};
        desc.noise = 0.0f;
        desc.smoothing = smoothing;
        desc.gain = 1.0f;
        return desc;
    }

    // Takes every second value of the interleaved stereo, starting with the first. Pulling is also
    // what moves the synthesiser forward in time, so tests call this and drop the result to let a
    // sound settle or fade.
    std::vector<float> Left(int frames)
    {
        const std::vector<float> stereo = Pull(frames);
        std::vector<float> left(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            left[static_cast<size_t>(i)] = stereo[static_cast<size_t>(2 * i)];
        }
        return left;
    }
};

TEST_F(EngineSoundTest, TheFundamentalFollowsTheRpm)
{
    // Each cylinder fires once in two turns. Four cylinders at 3000 rpm give 3000 / 60 × 4 / 2 =
    // 100 Hz, and a pitch of 1.5 raises that to 150.
    const struct {
        int cylinders;
        float rpm;
        float pitch;
        double expected; // rpm / 60 × cylinders / 2 × pitch
    } cases[] = {
        {4, 3000, 1.0f, 100},
        {4, 6000, 1.0f, 200},
        {2, 6000, 1.0f, 100},
        {1, 7200, 1.0f, 60},
        {4, 3000, 1.5f, 150},
    };
    for (const auto& c : cases) {
        EngineSound::Define(Pure(c.cylinders));
        // Start has to come before the setters, because values set on a sound that is not playing
        // are ignored.
        EngineSound::Start("pure");
        EngineSound::SetRpm("pure", c.rpm);
        EngineSound::SetPitch("pure", c.pitch);
        Left(14400); // 0.3 s to settle
        EXPECT_NEAR(StrongestFrequency(Left(24000), 20, 600), c.expected, 2.0)
            << c.cylinders << " cylinders at " << c.rpm << " rpm, pitch " << c.pitch;
        // Every case reuses the same name, so 0.1 s is pulled to let the fade-out finish before
        // the next one is defined and measured.
        EngineSound::Stop("pure");
        Left(4800);
    }

    // The harmonic-rich default sound too has its strongest partial at the firing frequency.
    EngineSound::Define(EngineSoundDesc{.name = "bike", .cylinders = 2});
    EngineSound::Start("bike");
    EngineSound::SetRpm("bike", 9000);
    Left(14400);
    EXPECT_NEAR(StrongestFrequency(Left(24000), 20, 1200), 150.0, 2.0);
}

TEST_F(EngineSoundTest, LoadMakesTheSoundBrighter)
{
    EngineSound::Define(EngineSoundDesc{.name = "bike", .cylinders = 2});
    EngineSound::Start("bike");
    EngineSound::SetRpm("bike", 6000); // 100 Hz
    // Compares the power of harmonics 3 to 8, here 300 to 800 Hz, with that of the fundamental.
    // Taking the ratio keeps a change in overall loudness from passing as a brighter sound.
    auto brightness = [this](float load) {
        EngineSound::SetLoad("bike", load);
        Left(14400);
        const std::vector<float> signal = Left(24000);
        double upper = 0.0;
        for (int k = 3; k <= 8; ++k) {
            upper += PowerAt(signal, 100.0 * k);
        }
        return upper / PowerAt(signal, 100.0);
    };
    const double idle = brightness(0.0f);
    const double loaded = brightness(1.0f);
    EXPECT_GT(loaded, 5.0 * idle);
}

TEST_F(EngineSoundTest, ParametersGlideToTheirNewValues)
{
    // The smoothing is longer than the default of Pure, so the glide spans several periods and can
    // be followed from one crossing to the next.
    EngineSound::Define(Pure(4, 0.05f));
    EngineSound::Start("pure");
    EngineSound::SetRpm("pure", 3000); // 100 Hz
    Left(24000);
    EngineSound::SetRpm("pure", 6000); // toward 200 Hz
    const auto crossings = CrossingFrequencies(Left(24000));
    // Half a second between 100 and 200 Hz holds more than 50 periods; fewer crossings would mean
    // the tone broke off.
    ASSERT_GT(crossings.size(), 50u);
    EXPECT_LT(crossings.front().second, 135.0); // no jump: still near the old pitch
    double previous = 0.0;
    for (const auto& [at, frequency] : crossings) {
        // The frequency may not fall on its way up. The 0.5 Hz allows for the small error in
        // placing each crossing.
        EXPECT_GE(frequency, previous - 0.5) << "at " << at << " s";
        previous = frequency;
        // Between 15 and 30 ms the glide must be under way but not finished, which a jump to
        // either end would fail.
        if (at > 0.015 && at < 0.03) {
            EXPECT_GT(frequency, 110.0) << "at " << at << " s";
            EXPECT_LT(frequency, 190.0) << "at " << at << " s";
        }
    }
    EXPECT_NEAR(crossings.back().second, 200.0, 1.0);

    // Volume glides down too: no jump to silence.
    EngineSound::SetVolume("pure", 0.0f);
    const std::vector<float> fading = Left(480);
    float early = 0.0f;
    // 120 samples are 2.5 ms, half a period at 200 Hz, so they hold a peak of the wave wherever it
    // happens to start.
    for (int i = 0; i < 120; ++i) {
        early = std::max(early, std::fabs(fading[static_cast<size_t>(i)]));
    }
    EXPECT_GT(early, 0.8f);
    const std::vector<float> silent = Left(48000);
    EXPECT_LT(std::fabs(silent.back()), 1e-3f);
}

TEST_F(EngineSoundTest, EventsStartAndStopByName)
{
    EngineSound::Start("missing");
    EXPECT_TRUE(log().Contains("no engine sound event named missing"));
    EXPECT_FALSE(EngineSound::IsPlaying("missing"));

    EngineSound::Define(Pure(4));
    EXPECT_TRUE(EngineSound::IsDefined("pure"));
    EngineSound::SetRpm("pure", 5000); // not playing: ignored
    EngineSound::Start("pure");
    EXPECT_TRUE(EngineSound::IsPlaying("pure"));
    // Start begins at the idle speed of 1000 rpm, which shows that the 5000 set before it was not
    // kept for later.
    EXPECT_FLOAT_EQ(EngineSound::parameters("pure").rpm, 1000.0f);
    EngineSound::SetLoad("pure", 2.0f);
    EXPECT_FLOAT_EQ(EngineSound::parameters("pure").load, 1.0f); // clamped

    float peak = 0.0f;
    // At 1000 rpm four cylinders fire at about 33 Hz, so 0.1 s covers more than three periods and
    // is sure to include a peak.
    for (float sample : Left(4800)) {
        peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_GT(peak, 0.5f);

    EngineSound::Stop("pure");
    // The sound counts as stopped at once, while its fade-out is still to be rendered. After that
    // the output must be exactly zero, not merely quiet.
    EXPECT_FALSE(EngineSound::IsPlaying("pure"));
    Left(4800); // the fade-out
    for (float sample : Left(480)) {
        ASSERT_EQ(sample, 0.0f);
    }
}

} // namespace
} // namespace engine
