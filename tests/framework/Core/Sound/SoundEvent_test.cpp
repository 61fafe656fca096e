/*
 * Shows how a sound event turns a notification from the observer module into plays on the sound
 * module, and how Stop ends what the event asked for. Events are components on objects of their
 * own; each plays its list of requests by id or by clip, and the names of the playing sounds are
 * compared after each step.
 */
#include "framework/Core/Sound/SoundEvent.h"

#include "framework/Core/Patterns/Observer/KeyObserver.h"
#include "framework/Core/Patterns/Observer/ObserverManager.h"
#include "tests/framework/Core/Sound/SoundTest.h"

#include "engine/core/game_object.h"

#include <gmock/gmock.h>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SoundEventTest : public testing::SoundTest {
protected:
    // Replaces the whole request list, because a new event already holds one default request. The
    // observer module must be running before this call for the event to listen.
    static SoundEvent* Event(const char* name, std::vector<SoundSetup> requests)
    {
        SoundEvent* event = engine::GameObject::Create(name)->AddComponent<SoundEvent>();
        event->soundSetupInfo = std::move(requests);
        return event;
    }
    static SoundSetup Request(const char* id)
    {
        SoundSetup request;
        request.id = id;
        return request;
    }
};

TEST_F(SoundEventTest, ANotificationPlaysEveryRequestOfEveryEventInOrderAndStopStopsThem)
{
    SoundManager* sound = StartSound(
        Table(), ModuleType::ObserverManager | ModuleType::PoolManager | ModuleType::SoundManager);
    const SoundEvent fresh;
    ASSERT_EQ(fresh.soundSetupInfo.size(), 1u);
    EXPECT_EQ(fresh.typePlay, ETypePlay::ID);
    EXPECT_EQ(fresh.soundSetupInfo[0].id, "");

    SoundEvent* win = Event("Win", {Request("coin"), Request("menu")});
    SoundEvent* clips = Event("Clips", {});
    clips->typePlay = ETypePlay::Clip;
    SoundSetup byClip;
    // The clip comes from the table itself, so the sound appears under its usual name.
    byClip.audioClip = sound->GetAudioClipInSO("race");
    clips->soundSetupInfo = {byClip};

    Main::Observer()->Notify(KeyObserver::KEY_SOUND_EVENT);
    EXPECT_THAT(Playing(*sound), ElementsAre("coin", "menu", "race"));
    // A payload makes no difference to the event. The three requests play once more, which makes
    // six.
    Main::Observer()->Notify(KeyObserver::KEY_SOUND_EVENT, 5);
    EXPECT_EQ(Playing(*sound).size(), 6u);

    win->Stop();
    // Stop ends the sounds of both notifications, not just the latest.
    EXPECT_THAT(Playing(*sound), ElementsAre("race", "race"));
    clips->Stop();
    EXPECT_THAT(Playing(*sound), IsEmpty());

    // A destroyed event no longer listens.
    engine::Object::DestroyImmediate(clips->gameObject());
    Main::Observer()->Notify(KeyObserver::KEY_SOUND_EVENT);
    EXPECT_THAT(Playing(*sound), ElementsAre("coin", "menu"));
}

TEST_F(SoundEventTest, AnEventMadeWithoutTheObserverModulePlaysOnlyWhenCalled)
{
    SoundManager* sound = StartSound();
    SoundEvent* event = Event("Lonely", {Request("click")});
    // With no observer there is nothing to notify the event, but a direct Play still reaches the
    // sound module.
    event->Play();
    EXPECT_THAT(Playing(*sound), ElementsAre("click"));
    EXPECT_EQ(Main::Observer(), nullptr);
}

} // namespace
} // namespace Zarvo
