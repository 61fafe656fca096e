#pragma once
// The mixer: voices (one per active audio source), buses, the listener's master volume and pause, a
// reverb for buses that take reverb zones, and the engine-sound synthesisers. It is pulled for
// samples (48 kHz, float, interleaved stereo) by whichever back end drives it: the SDL device's
// thread, the recording back end or a test. Its settings arrive as commands through a lock-free
// queue from one producer thread; Render takes no lock and does not allocate.

#include "engine/audio/engine_sound.h"
#include "engine/audio/spsc_queue.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace engine {

struct ClipSamples;

enum class MixerOp : uint8_t {
    // Voices (slot = voice index).
    Play, // clip, position (clip frames), generation, flag = loop
    Stop, // generation
    Pause,
    Resume,
    Seek, // position, generation
    SetVolume, // values[0]
    SetPitch, // values[0]
    SetLoop, // flag
    SetPan, // values[0], values[1]: left and right gains of the placement
    SetPriority, // priority
    SetBus, // bus
    SetIgnoreListenerPause, // flag
    // Buses (slot = bus index).
    SetBusVolume, // values[0]
    SetBusReverb, // flag
    // Global.
    SetMasterVolume, // values[0]
    SetListenerPause, // flag
    SetReverb, // flag
    // Engine sounds (slot = engine voice).
    EngineStart, // engine, seed, values = volume, rpm, load, pitch
    EngineParams, // values = volume, rpm, load, pitch
    EngineStop,
};

struct MixerCommand {
    MixerOp op = MixerOp::Stop;
    bool flag = false;
    uint16_t slot = 0;
    uint16_t generation = 0;
    uint16_t bus = 0;
    uint32_t priority = 0;
    uint32_t seed = 0;
    const ClipSamples* clip = nullptr;
    const EngineSoundDesc* engine = nullptr;
    double position = 0.0;
    float values[4] = {};
};

// What the audio thread last published about a voice.
struct VoiceReport {
    uint16_t generation = 0; // of the play or seek it reports on
    bool ended = false; // a non-looping clip reached its end
    int64_t frame = 0; // playback position in clip frames
};

class Mixer {
public:
    static constexpr int32_t kSampleRate = 48000;
    static constexpr int32_t kChannels = 2;
    static constexpr int32_t kMaxVoices = 256;
    // Voices beyond this many are virtual: they advance silently, the lowest priorities first.
    static constexpr int32_t kMaxRealVoices = 64;
    // Bus 0 is the direct route to the output: volume 1, takes reverb zones.
    static constexpr int32_t kMaxBuses = 16;
    // A change of gain (volume, bus, placement, master) glides over this many frames.
    static constexpr int32_t kGainRampFrames = 240;
    static constexpr int32_t kBlockFrames = 256;
    static constexpr float kReverbWet = 0.3f;
    static constexpr size_t kQueueCapacity = 4096;

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Producer side: false when the queue is full.
    bool Send(const MixerCommand& command) { return queue_.TryPush(command); }
    // Consumer side: applies the queued commands, then writes `frames` frames of interleaved stereo.
    void Render(float* interleavedStereo, int frames);
    // Consumer side: applies the queued commands without rendering.
    void ApplyCommands();

    // Readable from any thread.
    VoiceReport report(int voice) const;
    uint64_t consumedCommands() const { return consumed_.load(std::memory_order_acquire); }
    uint64_t renderedFrames() const { return rendered_.load(std::memory_order_acquire); }

private:
    struct Voice {
        const ClipSamples* clip = nullptr;
        double position = 0.0;
        uint16_t generation = 0;
        bool playing = false;
        bool paused = false;
        bool ended = false;
        bool loop = false;
        bool ignoreListenerPause = false;
        bool fresh = false; // started since the last block: no glide from the old gains
        bool real = false; // mixed in the current block
        int32_t priority = 128;
        uint16_t bus = 0;
        float volume = 1.0f;
        float pitch = 1.0f;
        float pan[2] = {1.0f, 1.0f};
        float gain[2] = {0.0f, 0.0f};
        float target[2] = {0.0f, 0.0f};
        float step[2] = {0.0f, 0.0f};
        int32_t rampLeft = 0;
    };
    struct Bus {
        float volume = 1.0f;
        bool reverb = true;
    };
    // A ramped gain: jumps when asked, else glides to its target over kGainRampFrames.
    struct Glide {
        float value = 1.0f;
        float target = 1.0f;
        float step = 0.0f;
        int32_t left = 0;
        void Retarget(float to);
        float Next()
        {
            if (left > 0) {
                value = --left == 0 ? target : value + step;
            }
            return value;
        }
    };
    // A small Schroeder reverb: parallel combs into series all-passes, per channel.
    struct Reverb {
        static constexpr int kCombs = 4;
        static constexpr int kAllPasses = 2;
        static constexpr int kCombLength[kCombs] = {1687, 1601, 2053, 2251};
        static constexpr int kAllPassLength[kAllPasses] = {605, 481};
        static constexpr int kSpread = 23;
        std::array<float, 2300 * kCombs * 2> combBuffer{};
        std::array<float, 700 * kAllPasses * 2> allPassBuffer{};
        int combAt[2][kCombs] = {};
        int allPassAt[2][kAllPasses] = {};
        float combFilter[2][kCombs] = {};
        void Clear();
        float Process(int channel, float input);
    };

    void Apply(const MixerCommand& command);
    void RenderBlock(float* out, int frames);
    void ChooseRealVoices(bool listenerPaused);
    void MixVoice(Voice& voice, float* out, float* send, int frames);
    static void Advance(Voice& voice, int frames);
    void Publish(int index);

    SpscQueue<MixerCommand, kQueueCapacity> queue_;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<std::atomic<uint64_t>, kMaxVoices> reports_{};
    std::array<Bus, kMaxBuses> buses_{};
    std::array<EngineSynth, kMaxEngineSounds> engines_{};
    Reverb reverb_;
    Glide master_;
    Glide wet_;
    bool listenerPaused_ = false;
    bool reverbOn_ = false;
    bool reverbIdle_ = true;
    std::array<float, kBlockFrames * 2> send_{};
    std::array<float, kBlockFrames> engineScratch_{};
    std::atomic<uint64_t> consumed_{0};
    std::atomic<uint64_t> rendered_{0};
    uint64_t consumedLocal_ = 0;
};

} // namespace engine
