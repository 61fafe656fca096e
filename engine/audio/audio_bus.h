#pragma once
// Buses that sources play into, and the reverb zone that puts a reverb on them.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <memory>
#include <string>

namespace engine {

// An asset (std::make_shared, held by whoever routes sources to it): a volume applied to every source
// routed to it and whether reverb zones act on it. Needs a Runtime; at most Mixer::kMaxBuses - 1
// buses exist at once (beyond that, an error line and the bus acts as the direct route).
class AudioBus : public Object {
public:
    explicit AudioBus(std::string name = "Bus");
    AudioBus(const AudioBus&) = delete;
    ~AudioBus() override;

    // 0 or more.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // On by default.
    bool reverbZones() const { return reverbZones_; }
    void SetReverbZones(bool on);

    // The mixer's index for this bus in the audio world that made it; 0 (the direct route) when it
    // has none or belongs to another Runtime's world.
    int32_t index() const;

private:
    int32_t index_ = 0;
    float volume_ = 1.0f;
    bool reverbZones_ = true;
    std::weak_ptr<void> world_;
};

// While any reverb zone is active and enabled, the reverb acts on the direct route and on every bus
// that takes reverb zones (the endless road shows one inside tunnels).
class AudioReverbZone : public Behaviour {
protected:
    void OnActivated() override;
    void OnDeactivated() override;
};

} // namespace engine
