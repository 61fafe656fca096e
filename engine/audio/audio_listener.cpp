#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_world.h"

namespace engine {

float AudioListener::volume()
{
    const AudioWorld* world = AudioWorld::Find();
    return world != nullptr ? world->volume() : 1.0f;
}

void AudioListener::SetVolume(float volume)
{
    if (AudioWorld* world = AudioWorld::Get()) {
        world->SetVolume(volume);
    }
}

bool AudioListener::pause()
{
    const AudioWorld* world = AudioWorld::Find();
    return world != nullptr && world->paused();
}

void AudioListener::SetPause(bool paused)
{
    if (AudioWorld* world = AudioWorld::Get()) {
        world->SetPaused(paused);
    }
}

void AudioListener::OnActivated()
{
    if (AudioWorld* world = AudioWorld::Get()) {
        world->AddListener(this);
    }
}

void AudioListener::OnDeactivated()
{
    if (AudioWorld* world = AudioWorld::Find()) {
        world->RemoveListener(this);
    }
}

} // namespace engine
