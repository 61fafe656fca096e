/*
 * Renders the mixer by elapsed time instead of from a device, and keeps the audio events both as
 * records and as text. Advance turns ticks into whole sample frames and measures the peak of what
 * it rendered.
 */
#include "engine/audio/audio_recorder.h"

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::string_view ToString(AudioEventKind kind)
{
    return EnumNameOr(kind, "Unknown");
}

std::string FormatAudioEvent(const AudioEventRecord& record)
{
    std::string text(ToString(record.kind));
    text += ' ';
    text += record.clip;
    text += " volume=" + FloatToString(record.volume);
    text += " pitch=" + FloatToString(record.pitch);
    text += " source=" + record.source;
    if (record.mute) {
        text += " mute";
    }
    return text;
}

AudioRecorder::AudioRecorder(Mixer& mixer)
    : mixer_(mixer)
{
}

std::vector<std::string> AudioRecorder::lines() const
{
    std::vector<std::string> out;
    out.reserve(events_.size());
    for (const AudioEventRecord& record : events_) {
        out.push_back(FormatAudioEvent(record));
    }
    return out;
}

void AudioRecorder::Record(AudioEventRecord record)
{
    if (logEvents_) {
        // The text is made before the record is moved into the list below.
        Debug::Log("Audio: " + FormatAudioEvent(record));
    }
    events_.push_back(std::move(record));
}

void AudioRecorder::Advance(Ticks unscaledDelta)
{
    if (unscaledDelta <= 0) {
        mixer_.ApplyCommands();
        return;
    }
    // Whole frames of the elapsed time; the remainder carries to the next frame.
    carry_ += unscaledDelta * Mixer::kSampleRate;
    // The remainder stays under one sample frame: two steps of 1.5 sample periods render 1 frame,
    // then 2, so rounding loses no time.
    int64_t frames = carry_ / kTicksPerSecond;
    carry_ -= frames * kTicksPerSecond;
    float peak = 0.0f;
    // Render is not called for a step this short, so queued commands are applied here; the peak
    // becomes 0.
    if (frames == 0) {
        mixer_.ApplyCommands();
    }
    while (frames > 0) {
        // Chunks fit the scratch buffer: 768 frames render as 512, then 256.
        const int count = static_cast<int>(std::min<int64_t>(frames, kChunkFrames));
        mixer_.Render(scratch_.data(), count);
        for (int i = 0; i < count * 2; ++i) {
            peak = std::max(peak, std::fabs(scratch_[static_cast<size_t>(i)]));
        }
        renderedFrames_ += count;
        frames -= count;
    }
    lastPeak_ = peak;
}

} // namespace engine
