#pragma once
// The engine-sound synthesiser: named engine sound events, each started and stopped by name and
// driven by volume, rpm, load and pitch. The sound is a sum of harmonics of the firing frequency
// (from the rpm), whose upper harmonics and breath noise grow with the load; every parameter glides
// to its new value sample by sample.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioWorld;

// One engine sound event: what the synthesiser plays for it.
struct EngineSoundDesc {
    static constexpr int kHarmonics = 8;

    std::string name{};
    // Firing frequency = rpm / 60 × cylinders / 2 (a four-stroke fires every other turn).
    int32_t cylinders = 2;
    // Amplitude of harmonics 1..8 of the firing frequency with no load and with full load; in between
    // they are interpolated by the load.
    std::array<float, kHarmonics> idleHarmonics = {1.0f, 0.25f, 0.11f, 0.06f, 0.04f, 0.028f, 0.02f, 0.016f};
    std::array<float, kHarmonics> loadHarmonics = {1.0f, 0.55f, 0.38f, 0.29f, 0.24f, 0.2f, 0.17f, 0.15f};
    // Low-passed noise at full load (intake and exhaust breath); none at no load.
    float noise = 0.08f;
    // Time constant, in seconds, with which volume, rpm, load and pitch follow their targets.
    float smoothing = 0.05f;
    // Output level at volume 1.
    float gain = 0.3f;
};

struct EngineSoundParams {
    float volume = 1.0f;
    float rpm = 1000.0f;
    float load = 0.0f;
    float pitch = 1.0f; // multiplies the firing frequency
};

// The synthesiser of one playing event, run by the mixer on the audio thread. Does not allocate.
class EngineSynth {
public:
    static constexpr int kSampleRate = 48000;

    void Start(const EngineSoundDesc* desc, const EngineSoundParams& params, uint32_t noiseSeed);
    void SetTargets(const EngineSoundParams& params) { target_ = params; }
    // Fades out over a few milliseconds, then goes idle.
    void Stop() { stopping_ = true; }
    bool active() const { return desc_ != nullptr; }
    // Writes `frames` mono samples.
    void Render(float* mono, int frames);

    const EngineSoundParams& current() const { return current_; }

private:
    const EngineSoundDesc* desc_ = nullptr;
    EngineSoundParams target_;
    EngineSoundParams current_;
    float smoothing_ = 0.0f;
    double phase_ = 0.0;
    float noiseState_ = 0.0f;
    uint32_t noiseSeed_ = 1;
    float fade_ = 0.0f;
    bool stopping_ = false;
};

inline constexpr int kMaxEngineSounds = 8;

// The events the game can start, and the ones playing. Lives in the audio world; the game reaches it
// through EngineSound.
class EngineSoundBank {
public:
    void Define(EngineSoundDesc desc);
    const EngineSoundDesc* Find(std::string_view name) const;

private:
    friend struct EngineSound;

    struct Instance {
        std::string event;
        bool playing = false;
        EngineSoundParams params;
        std::shared_ptr<const EngineSoundDesc> desc;
    };

    Instance* Playing(std::string_view event);

    std::vector<std::shared_ptr<const EngineSoundDesc>> descs_;
    std::array<Instance, kMaxEngineSounds> instances_;
    uint32_t nextSeed_ = 0x9E3779B9u;
};

// The game's calls, addressed by event name. An event must be defined before it starts; starting an
// undefined one logs an error and plays nothing. Setting a parameter of an event that is not playing
// does nothing. At most kMaxEngineSounds events play at once.
struct EngineSound {
    static void Define(EngineSoundDesc desc);
    static bool IsDefined(std::string_view event);

    // Starts at volume 1, 1000 rpm, load 0 and pitch 1 (a running event keeps playing).
    static void Start(std::string_view event);
    static void Stop(std::string_view event);
    static bool IsPlaying(std::string_view event);

    static void SetVolume(std::string_view event, float volume);
    static void SetRpm(std::string_view event, float rpm);
    static void SetLoad(std::string_view event, float load);
    static void SetPitch(std::string_view event, float pitch);
    // The values last set (the sound glides toward them); defaults when the event is not playing.
    static EngineSoundParams parameters(std::string_view event);

private:
    template <typename Change>
    static void ChangeParams(std::string_view event, Change change);
};

} // namespace engine
