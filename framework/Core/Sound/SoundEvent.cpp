/*
 * Turns a list of sound requests into plays or stops on the sound module, in list order. Awake
 * puts the component on the observer topic and OnDestroy takes it off, so a notification ends in
 * the same Play that a direct call uses. Without a sound module, Play and Stop do nothing.
 */
#include "framework/Core/Sound/SoundEvent.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/Patterns/Observer/KeyObserver.h"
#include "framework/Core/Patterns/Observer/ObserverManager.h"
#include "framework/Core/Sound/SoundManager.h"

namespace Zarvo {

namespace {

// Play has two overloads, so the cast picks the one that takes the boxed value. Adding and
// removing both build the callback here, from the same object and method.
ObserverManager::CallBackObserver ListenerOf(SoundEvent* event)
{
    return ObserverManager::CallBackObserver(
        event, static_cast<void (SoundEvent::*)(const engine::Boxed&)>(&SoundEvent::Play));
}

} // namespace

SoundEvent::SoundEvent()
    : soundSetupInfo(1)
{
}

SoundEvent::~SoundEvent() = default;

void SoundEvent::Awake()
{
    if (ObserverManager* observer = Main::Observer()) {
        observer->Add(KeyObserver::KEY_SOUND_EVENT, ListenerOf(this));
    }
}

void SoundEvent::OnDestroy()
{
    if (ObserverManager* observer = Main::Observer()) {
        observer->Remove(KeyObserver::KEY_SOUND_EVENT, ListenerOf(this));
    }
}

void SoundEvent::Play()
{
    SoundManager* sound = Main::Sound();
    if (sound == nullptr) {
        return;
    }
    for (const SoundSetup& request : soundSetupInfo) {
        if (typePlay == ETypePlay::Clip) {
            sound->PlayClip(request);
        } else {
            sound->PlayID(request);
        }
    }
}

void SoundEvent::Play(const engine::Boxed&)
{
    Play();
}

void SoundEvent::Stop()
{
    SoundManager* sound = Main::Sound();
    if (sound == nullptr) {
        return;
    }
    for (const SoundSetup& request : soundSetupInfo) {
        if (typePlay == ETypePlay::Clip) {
            sound->Stop(request.audioClip);
        } else {
            sound->Stop(request.id);
        }
    }
}

} // namespace Zarvo
