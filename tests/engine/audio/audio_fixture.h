#pragma once
// A headless Runtime with its audio world and helpers to make clips and sources and to pull
// samples from the mixer (no device).

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_world.h"
#include "engine/core/game_object.h"
#include "tests/support/headless.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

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
