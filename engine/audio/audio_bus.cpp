/*
 * Keeps each bus's settings on the object and forwards changes to the audio world as mixer
 * commands, while reverb zones report their arrival and departure to that world.
 */
#include "engine/audio/audio_bus.h"

#include "engine/audio/audio_world.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

AudioBus::AudioBus(std::string name)
    : Object(std::move(name))
{
    AudioWorld* world = GetOrAddSubsystem<AudioWorld>();
    if (world == nullptr) {
        Debug::LogError("AudioBus " + this->name() + " needs a Runtime; it plays straight to the output");
        return;
    }
    index_ = world->AcquireBus();
    // The weak token lets the bus notice that its world has gone without keeping it alive.
    world_ = world->token();
}

AudioBus::~AudioBus()
{
    // Index 0 is the direct route and was never acquired, so only a positive index is given back.
    if (index_ > 0 && !world_.expired()) {
        if (AudioWorld* world = FindSubsystem<AudioWorld>()) {
            world->ReleaseBus(index_);
        }
    }
}

int32_t AudioBus::index() const
{
    return world_.expired() ? 0 : index_;
}

void AudioBus::SetVolume(float volume)
{
    // The value is stored even when no command can be sent, so volume() still reports it.
    volume_ = std::max(volume, 0.0f);
    if (index() > 0) {
        MixerCommand command;
        command.op = MixerOp::SetBusVolume;
        command.slot = static_cast<uint16_t>(index_);
        command.values[0] = volume_;
        FindSubsystem<AudioWorld>()->Send(command);
    }
}

void AudioBus::SetReverbZones(bool on)
{
    reverbZones_ = on;
    if (index() > 0) {
        MixerCommand command;
        command.op = MixerOp::SetBusReverb;
        command.slot = static_cast<uint16_t>(index_);
        command.flag = on;
        FindSubsystem<AudioWorld>()->Send(command);
    }
}

void AudioReverbZone::OnActivated()
{
    if (AudioWorld* world = GetOrAddSubsystem<AudioWorld>()) {
        world->ChangeReverbZones(1);
    }
}

// Balances the +1 sent on activation.
void AudioReverbZone::OnDeactivated()
{
    if (AudioWorld* world = FindSubsystem<AudioWorld>()) {
        world->ChangeReverbZones(-1);
    }
}

} // namespace engine
