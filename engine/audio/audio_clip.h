#pragma once
// Audio clips: blocks of float samples, generated in code or read from WAV files.

#include "engine/core/object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The samples of a clip as the mixer reads them: interleaved frames of 1 or 2 channels. The mixer
// only ever sees a block that no one writes to any more (a clip that is changed while it plays gets
// a new block).
struct ClipSamples {
    std::vector<float> data;
    int32_t channels = 1;
    int32_t frequency = 48000;
    int64_t frames = 0;
};

// An asset: made with std::make_shared (through Create, FromSamples or the WAV readers) and held by
// whoever uses it; sources keep the clips they play alive. A clip reached as a plain pointer (from the
// resource registry) gives its shared owner with shared_from_this().
class AudioClip : public Object, public std::enable_shared_from_this<AudioClip> {
public:
    AudioClip(std::string name, int64_t frames, int32_t channels, int32_t frequency);

    // A silent clip of `frames` frames. Channels must be 1 or 2 and the frequency positive; otherwise
    // an error line and nullptr.
    static std::shared_ptr<AudioClip> Create(
        std::string name, int64_t frames, int32_t channels, int32_t frequency);
    // A clip over interleaved samples (a partial last frame is dropped). The same checks as Create.
    static std::shared_ptr<AudioClip> FromSamples(
        std::string name, std::vector<float> interleaved, int32_t channels, int32_t frequency);
    // Reads an uncompressed WAV file (8, 16, 24 or 32-bit integer or 32-bit float PCM, mono or
    // stereo). The clip is named after the file without its extension. Errors: a line and nullptr.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const uint8_t> bytes);

    // Length in seconds.
    float length() const;
    // Frames per second.
    int32_t frequency() const { return samples_->frequency; }
    int32_t channels() const { return samples_->channels; }
    // Length in frames (one sample per channel).
    int64_t samples() const { return samples_->frames; }

    // Copies interleaved samples starting at frame `offsetFrames`; false when the range does not fit.
    bool GetData(std::span<float> out, int64_t offsetFrames) const;
    bool SetData(std::span<const float> data, int64_t offsetFrames);

    // The current sample block, for code that reads many samples at once.
    const ClipSamples& sampleData() const { return *samples_; }
    // The same block, shared: the mixer keeps it alive while it plays.
    std::shared_ptr<const ClipSamples> shareSampleData() const { return samples_; }

private:
    std::shared_ptr<ClipSamples> samples_;
};

} // namespace engine
