#include "engine/audio/audio_bus.h"

#include "engine/audio/audio_world.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

AudioBus::AudioBus(std::string name)
    : Object(std::move(name))
{
    AudioWorld* world = AudioWorld::Get();
    if (world == nullptr) {
        Debug::LogError("AudioBus " + this->name() + " needs a Runtime; it plays straight to the output");
        return;
    }
    index_ = world->AcquireBus();
    world_ = world->token();
}

AudioBus::~AudioBus()
{
    if (index_ > 0 && !world_.expired()) {
        if (AudioWorld* world = AudioWorld::Find()) {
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
    volume_ = std::max(volume, 0.0f);
    if (index() > 0) {
        MixerCommand command;
        command.op = MixerOp::SetBusVolume;
        command.slot = static_cast<uint16_t>(index_);
        command.values[0] = volume_;
        AudioWorld::Find()->Send(command);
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
        AudioWorld::Find()->Send(command);
    }
}

void AudioReverbZone::OnActivated()
{
    if (AudioWorld* world = AudioWorld::Get()) {
        world->ChangeReverbZones(1);
    }
}

void AudioReverbZone::OnDeactivated()
{
    if (AudioWorld* world = AudioWorld::Find()) {
        world->ChangeReverbZones(-1);
    }
}

} // namespace engine
