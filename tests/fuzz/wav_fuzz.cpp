// WAV files (engine/audio/audio_clip.h). A file that does not read gives no clip, with a log line;
// a clip that reads has a channel count and rate the mixer plays and no more samples than its data
// chunk holds, and they can be copied out whole.
#include "engine/audio/audio_clip.h"
#include "tests/fuzz/fuzz_support.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lanesplit::fuzz::SharedRuntime();
    const std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::FromWav("fuzz", {data, size});
    if (!clip) {
        return 0;
    }
    const engine::ClipSamples& samples = clip->sampleData();
    if ((samples.channels != 1 && samples.channels != 2) || samples.frequency <= 0
        || samples.frequency > 1'000'000 || samples.frames < 0
        || samples.data.size() != static_cast<size_t>(samples.frames) * static_cast<size_t>(samples.channels)
        || samples.data.size() > size) {
        lanesplit::fuzz::Fail("a clip of " + std::to_string(samples.frames) + " frames of "
            + std::to_string(samples.channels) + " channels at " + std::to_string(samples.frequency)
            + " Hz holds " + std::to_string(samples.data.size()) + " samples from a file of "
            + std::to_string(size) + " bytes");
    }
    std::vector<float> copy(samples.data.size());
    if (!clip->GetData(copy, 0)) {
        lanesplit::fuzz::Fail("the clip's samples cannot be copied out");
    }
    return 0;
}
