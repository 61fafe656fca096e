#pragma once
// A headless Runtime with its audio world and helpers to make clips and sources and to pull
// samples from the mixer (no device); measuring a signal's power at a frequency.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_world.h"
#include "engine/core/game_object.h"
#include "tests/support/headless.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace engine::testing {

// The power of one frequency in a 48 kHz mono signal (Goertzel).
inline double PowerAt(std::span<const float> signal, double frequency)
{
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / 48000.0);
    double previous = 0.0;
    double older = 0.0;
    for (float sample : signal) {
        const double current = sample + coefficient * previous - older;
        older = previous;
        previous = current;
    }
    return previous * previous + older * older - coefficient * previous * older;
}

class AudioTest : public lanesplit::testing::HeadlessTest {
protected:
    AudioWorld& world() { return *GetOrAddSubsystem<AudioWorld>(); }

    // Interleaved stereo.
    std::vector<float> Pull(int frames)
    {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        world().Render(out.data(), frames);
        return out;
    }

    // Mono, sample i = i × step.
    static std::shared_ptr<AudioClip> Ramp(std::string name, int frames, float step = 1e-4f)
    {
        std::vector<float> samples(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            samples[static_cast<size_t>(i)] = static_cast<float>(i) * step;
        }
        return AudioClip::FromSamples(std::move(name), std::move(samples), 1, 48000);
    }

    static std::shared_ptr<AudioClip> Constant(std::string name, int frames, float value)
    {
        return AudioClip::FromSamples(
            std::move(name), std::vector<float>(static_cast<size_t>(frames), value), 1, 48000);
    }

    static AudioSource* Source(std::string name, std::shared_ptr<AudioClip> clip)
    {
        auto* source = GameObject::Create(std::move(name))->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }
};

} // namespace engine::testing
