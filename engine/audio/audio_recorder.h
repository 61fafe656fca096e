#pragma once
// The recording back end: drives the mixer from the frame clock (each frame renders the frame's
// unscaled time of audio, so headless runs are repeatable) and keeps a log of every play, stop and
// pause, so tests and headless runs can check what sounded.

#include "engine/core/enum_names.h"
#include "engine/core/time.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Mixer;

enum class AudioEventKind : int32_t {
    Play = 0,
    Stop = 1,
    Pause = 2,
    UnPause = 3,
};
LANESPLIT_ENUM_NAMES(AudioEventKind, Play, Stop, Pause, UnPause)

std::string_view ToString(AudioEventKind kind);

struct AudioEventRecord {
    AudioEventKind kind = AudioEventKind::Play;
    std::string clip; // the clip's name, or the engine sound event's
    std::string source; // the source's object name ("EngineSound" for engine sounds)
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    double time = 0.0; // unscaled seconds since the Runtime started
};

// "Play ui_click volume=0.5 pitch=1 source=AudioSource", " mute" appended for a muted source.
std::string FormatAudioEvent(const AudioEventRecord& record);

class AudioRecorder {
public:
    explicit AudioRecorder(Mixer& mixer);

    const std::vector<AudioEventRecord>& events() const { return events_; }
    // The events as text, in order.
    std::vector<std::string> lines() const;
    void Clear() { events_.clear(); }
    // Also writes each event as a log line ("Audio: Play ...").
    bool logEvents() const { return logEvents_; }
    void SetLogEvents(bool on) { logEvents_ = on; }

    // Frames rendered since recording began, and the largest sample magnitude of the last frame's
    // audio.
    int64_t renderedFrames() const { return renderedFrames_; }
    float lastPeak() const { return lastPeak_; }

    // Called by the audio world.
    void Record(AudioEventRecord record);
    void Advance(Ticks unscaledDelta);

private:
    static constexpr int kChunkFrames = 512;

    Mixer& mixer_;
    std::vector<AudioEventRecord> events_;
    bool logEvents_ = false;
    int64_t renderedFrames_ = 0;
    int64_t carry_ = 0; // ticks × sample rate not yet rendered
    float lastPeak_ = 0.0f;
    std::array<float, kChunkFrames * 2> scratch_{};
};

} // namespace engine
