#pragma once
// The audio world: the Runtime's mixer and what feeds it. It is created on first use (the first
// source, listener, bus, reverb zone or engine sound). No back end runs until one is asked for, so a
// test pulls samples itself with Render; the game opens the SDL device, a headless run records.

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/engine_sound.h"
#include "engine/audio/mixer.h"
#include "engine/core/runtime.h"
#include "engine/core/vector.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;

enum class AudioBackend : int32_t {
    None = 0, // whoever wants samples calls Render
    Device = 1, // the SDL device's thread pulls
    Recording = 2, // the frame loop pulls, and every play, stop and pause is logged
};

class AudioWorld final : public Subsystem {
public:
    AudioWorld();
    ~AudioWorld() override;
    AudioWorld(const AudioWorld&) = delete;
    AudioWorld& operator=(const AudioWorld&) = delete;
    void Shutdown() override;

    Mixer& mixer() { return *mixer_; }
    AudioBackend backend() const { return backend_; }

    // Opens the SDL device (the dummy driver when none opens) and lets it pull the mixer. Ends
    // recording.
    bool OpenDevice(const AudioDeviceOptions& options = {});
    void CloseDevice();
    // Non-null while the device back end runs.
    const AudioDevice* device() const { return backend_ == AudioBackend::Device ? device_.get() : nullptr; }
    // Starts the recording back end (closing the device) and returns it; a running recording goes on.
    AudioRecorder& StartRecording();
    void StopRecording();
    // Non-null while recording.
    AudioRecorder* recorder() const { return recorder_.get(); }

    // Pulls samples while no back end runs; refused with an error line (and silence) otherwise.
    void Render(float* interleavedStereo, int frames);

    // The listener's global settings.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool paused() const { return paused_; }
    void SetPaused(bool paused);
    // The listener that places 3D sound; nullptr when none is active.
    AudioListener* listener() const;

    EngineSoundBank& engineSounds() { return engineSounds_; }

    // Engine side: sources, buses, zones and engine sounds talk to the mixer through these.
    void Send(const MixerCommand& command);
    // Keeps `keep` alive until the mixer has taken every command sent so far.
    void Retain(std::shared_ptr<const void> keep);
    // Records an event when the recording back end runs.
    void Record(AudioEventKind kind, std::string_view clip, std::string_view source, float volume,
        float pitch, bool mute);
    // Alive as long as this world: buses hold it weakly to know their world still exists.
    std::weak_ptr<void> token() const { return token_; }

private:
    friend class AudioSource;
    friend class AudioListener;
    friend class AudioBus;
    friend class AudioReverbZone;

    struct Pan {
        float left = 1.0f;
        float right = 1.0f;
    };
    struct VoiceSlot {
        AudioSource* owner = nullptr;
        std::shared_ptr<const void> clip; // the sample block the voice plays
        uint16_t generation = 0; // of its last play, seek or stop, across owners
    };
    struct Retained {
        uint64_t sent = 0;
        std::shared_ptr<const void> keep;
    };

    int32_t AcquireVoice(AudioSource* owner);
    void ReleaseVoice(int32_t voice);
    void HoldClip(int32_t voice, std::shared_ptr<const void> clip);
    uint16_t NextGeneration(int32_t voice);
    int32_t AcquireBus();
    void ReleaseBus(int32_t bus);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    void ChangeReverbZones(int delta);
    Pan Placement(const AudioSource& source) const;
    void OnFrame();
    void ReleaseTaken();
    bool consumerIsThisThread() const { return backend_ != AudioBackend::Device; }

    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<AudioRecorder> recorder_;
    AudioBackend backend_ = AudioBackend::None;
    int hook_ = 0;

    std::array<VoiceSlot, Mixer::kMaxVoices> voices_{};
    std::vector<int32_t> freeVoices_;
    std::array<bool, Mixer::kMaxBuses> busTaken_{};
    std::vector<AudioListener*> listeners_;
    int reverbZones_ = 0;
    float volume_ = 1.0f;
    bool paused_ = false;
    EngineSoundBank engineSounds_;

    uint64_t sent_ = 0;
    std::vector<Retained> retained_;
    bool warnedFull_ = false;
    std::shared_ptr<void> token_;
};

} // namespace engine
