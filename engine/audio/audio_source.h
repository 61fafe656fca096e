#pragma once
// An audio source: plays one clip at a time, placed in 3D by its object's transform relative to the
// audio listener.

#include "engine/core/behaviour.h"

#include <cstdint>
#include <memory>

namespace engine {

class AudioBus;
class AudioClip;
class AudioWorld;
struct MixerCommand;
enum class MixerOp : uint8_t;

// A source only sounds while it is active and enabled: deactivating or disabling it stops it.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // Copies the settings; the copy is stopped.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops what plays.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // [0, 1], default 1.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback rate, [0, 3], default 1.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // Silences the source without stopping it.
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // 0 (most important) to 256, default 128: when more sources play than the mixer has real
    // voices, the least important ones play silently.
    int32_t priority() const { return priority_; }
    void SetPriority(int32_t priority);
    // 0 plays in 2D (centred, no roll-off), 1 fully in 3D; in between, both mixed.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    // Logarithmic roll-off: full volume up to the minimum distance, then minDistance / distance, held
    // from the maximum distance on. Default 1 and 500.
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);
    // Keeps playing while the listener is paused.
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool ignore);
    // nullptr plays straight to the output.
    const std::shared_ptr<AudioBus>& outputBus() const { return bus_; }
    void SetOutputBus(std::shared_ptr<AudioBus> bus);

    // Playback position in seconds. Set while stopped, it is where the next Play starts.
    float time() const;
    void SetTime(float seconds);
    // Playing: started, not paused, not stopped and (unless looping) not yet at the clip's end. A
    // listener pause does not change it.
    bool isPlaying() const;

    // Starts the clip from the beginning (or from the time set while stopped); a paused source goes on
    // from where it was. Refused with a warning when the source is not active and enabled; nothing
    // happens without a clip.
    void Play();
    void Stop();
    // Holds the position; UnPause goes on from there.
    void Pause();
    void UnPause();

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class AudioWorld;

    enum class State : uint8_t {
        Stopped,
        Playing,
        Paused,
    };

    bool ReachedEnd() const;
    void SettleEnd();
    void SendSettings();
    void SendVolume();
    // Sends the placement's gains; unless forced, only when they changed.
    void SendPlacement(bool force = true);
    // A command of `op` to this source's voice.
    MixerCommand VoiceCommand(MixerOp op) const;
    int32_t busIndex() const;

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioBus> bus_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool ignoreListenerPause_ = false;
    int32_t priority_ = 128;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;

    // Playback, main-thread side.
    AudioWorld* world_ = nullptr; // set while active
    int32_t voice_ = -1;
    State state_ = State::Stopped;
    uint16_t generation_ = 0; // of the voice's last play or seek by this source
    double commandedFrame_ = 0.0; // where the last play or seek put the voice
    double startFrame_ = 0.0; // set while stopped: where the next play starts
    float sentPan_[2] = {1.0f, 1.0f};
};

} // namespace engine
