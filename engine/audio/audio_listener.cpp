/*
 * Passes the global volume and pause, and each listener's activation, on to the AudioWorld
 * subsystem. Setters and activation ask for the world to be added if needed; reads and
 * deactivation only look it up.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_world.h"

namespace engine {

float AudioListener::volume()
{
    const AudioWorld* world = FindSubsystem<AudioWorld>();
    // Without a world the default volume is reported, and pause() likewise reads false.
    return world != nullptr ? world->volume() : 1.0f;
}

void AudioListener::SetVolume(float volume)
{
    if (AudioWorld* world = GetOrAddSubsystem<AudioWorld>()) {
        world->SetVolume(volume);
    }
}

bool AudioListener::pause()
{
    const AudioWorld* world = FindSubsystem<AudioWorld>();
    return world != nullptr && world->paused();
}

void AudioListener::SetPause(bool paused)
{
    if (AudioWorld* world = GetOrAddSubsystem<AudioWorld>()) {
        world->SetPaused(paused);
    }
}

void AudioListener::OnActivated()
{
    if (AudioWorld* world = GetOrAddSubsystem<AudioWorld>()) {
        world->AddListener(this);
    }
}

void AudioListener::OnDeactivated()
{
    if (AudioWorld* world = FindSubsystem<AudioWorld>()) {
        world->RemoveListener(this);
    }
}

} // namespace engine
