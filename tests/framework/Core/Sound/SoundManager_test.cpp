/*
 * Covers the sound module from start-up to teardown: table and caps, plays by id and by clip,
 * volume ramps, delayed starts, pausing, and the return of sources to the pool. Tests start the
 * module through StartSound and step time with frames of 0.02 s, then compare three views of the
 * same state: the names of the playing entries, the audio lines recorded from the sources, and the
 * framework's log. Entries, pooled sources and handles of delayed starts live separately in the
 * module, so many checks make sure that they are dropped together or, where intended, at different
 * times.
 */
#include "framework/Core/Sound/SoundManager.h"

#include "framework/Core/Patterns/Pool/PoolManager.h"
#include "framework/Core/Sound/SoundSetup.h"
#include "framework/Utility/DontDestroy.h"
#include "tests/framework/Core/Sound/SoundTest.h"
#include "tests/framework/support/LogLines.h"

#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::ErrorLogLine;
using testing::InfoLine;
using ::testing::IsEmpty;

// Minus one has all bits set, which switches on every module flag there is.
constexpr ModuleType kAll = static_cast<ModuleType>(-1);

class SoundManagerTest : public testing::SoundTest {
protected:
    // Leaves out log lines that are not the framework's, so the comparisons stay exact.
    std::vector<std::string> Lines() { return testing::ZarvoLines(log()); }
};

TEST_F(SoundManagerTest, TheRootMakesTheModuleByNameAndItTakesTheTableAndItsCaps)
{
    auto table = Table();
    // Set before the module starts, because it reads the caps from the table at start-up. The
    // values differ from the usual ones, so a default cannot pass for them.
    table->maxCapacityMusic = 3;
    table->maxCapacitySFX = 7;
    SoundManager* sound = StartSound(table, kAll);

    ASSERT_NE(sound, nullptr);
    // The root finds a module by its name and logs this text when it fails; a wrong registration
    // would otherwise show up as nothing but a null module.
    for (const std::string& line : log().lines()) {
        EXPECT_EQ(line.find("Module SoundManager not found"), std::string::npos) << line;
    }
    EXPECT_EQ(sound->gameObject()->transform()->parent(), root()->transform());
    // The table is the asset's own list, not a copy.
    EXPECT_EQ(&sound->GetListSoundData(), &table->ListSoundInfos());
    EXPECT_EQ(sound->maxCapacityMusic, 3);
    EXPECT_EQ(sound->maxCapacitySoundEffects, 7);
    // The template of the pooled sources.
    engine::GameObject* templateObject = engine::GameObject::Find("AudioSource");
    ASSERT_NE(templateObject, nullptr);
    EXPECT_EQ(templateObject->transform()->parent(), sound->transform());
    EXPECT_NE(templateObject->GetComponent<engine::AudioSource>(), nullptr);
}

TEST_F(SoundManagerTest, WithoutATableNothingPlaysAndAnEmptyTableSaysSo)
{
    SoundManager* sound = StartSound(nullptr);
    EXPECT_THAT(Lines(), IsEmpty());
    EXPECT_EQ(sound->maxCapacitySoundEffects, 10); // the module's own default
    // Without a table a play fails the same way as with an unknown id: null and one error line.
    EXPECT_EQ(sound->Play("click"), nullptr);
    EXPECT_THAT(Lines(), ElementsAre(ErrorLogLine("[Sound] No Sound Info with id: click")));
    // Takes the first root down by hand, registered components included, so that StartSound can
    // build a second one within the same test.
    Main::SGameFrameworkComponents().Clear();
    engine::Object::DestroyImmediate(root()->gameObject());
    log().Clear();

    StartSound(std::make_shared<ListSoundSO>());
    EXPECT_THAT(Lines(), ElementsAre(ErrorLogLine("SoundInfos is empty")));
    // An empty table ends the set-up early, before the template for the pool is made.
    EXPECT_EQ(engine::GameObject::Find("AudioSource"), nullptr);
}

TEST_F(SoundManagerTest, UnknownIdsAndSwitchedOffTypesGiveNothing)
{
    SoundManager* sound = StartSound();
    EXPECT_EQ(sound->Play("nothing"), nullptr);
    EXPECT_THAT(Lines(), ElementsAre(ErrorLogLine("[Sound] No Sound Info with id: nothing")));
    log().Clear();

    sound->IsEnableSoundSFX = false;
    EXPECT_EQ(sound->Play("click"), nullptr);
    // "menu" is music, so switching the effects off does not touch it.
    EXPECT_NE(sound->Play("menu"), nullptr);
    sound->IsEnableMusic = false;
    // Both off: not even looked up.
    EXPECT_EQ(sound->Play("nothing"), nullptr);
    // The unknown id would have logged an error if it had been looked up. The empty log proves
    // that the switches are tested first.
    EXPECT_THAT(Lines(), IsEmpty());
    EXPECT_THAT(Playing(*sound), ElementsAre("menu"));
}

TEST_F(SoundManagerTest, APlayStartsAPooledSourceAtTheRowsVolumeUnlessTheRequestBringsARamp)
{
    SoundManager* sound = StartSound();
    engine::AudioSource* coin = sound->Play("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->isPlaying());
    EXPECT_EQ(coin->gameObject()->name(), "coin");
    EXPECT_EQ(coin->clip()->name(), "coin");
    // The volume of the row for "coin"; without a ramp in the request it is used as it stands.
    EXPECT_FLOAT_EQ(coin->volume(), 0.5f);
    EXPECT_FLOAT_EQ(coin->spatialBlend(), 0.0f);
    EXPECT_EQ(coin->priority(), 128);

    // A ramp without a duration sets its target at once; the row's volume is not used.
    engine::AudioSource* loud
        = sound->Play("coin", VolumeFade(0.0f, 0.9f, 0.0f), 0.25f, true, 0.0f, 7, MinMaxFloat(1.5f, 1.5f));
    EXPECT_FLOAT_EQ(loud->volume(), 0.9f);
    EXPECT_FLOAT_EQ(loud->pitch(), 1.5f);
    EXPECT_TRUE(loud->loop());
    EXPECT_EQ(loud->priority(), 7);
    EXPECT_NEAR(loud->time(), 0.25f, 1e-3f);
    EXPECT_NE(loud, coin);
    EXPECT_THAT(AudioLines(),
        ElementsAre(
            "Play coin volume=0.5 pitch=1 source=coin", "Play coin volume=0.9 pitch=1.5 source=coin"));

    // A 3D sound is placed once at its target and does not follow it.
    engine::GameObject* horn = engine::GameObject::Create("Horn");
    horn->transform()->SetPosition({3.0f, 0.0f, 4.0f});
    engine::AudioSource* placed
        = sound->Play("click", std::nullopt, 0.0f, false, 0.0f, 128, std::nullopt, horn->transform(), 2, 50);
    EXPECT_FLOAT_EQ(placed->spatialBlend(), 1.0f);
    EXPECT_EQ(placed->transform()->position(), engine::Vector3(3.0f, 0.0f, 4.0f));
    EXPECT_FLOAT_EQ(placed->minDistance(), 2.0f);
    EXPECT_FLOAT_EQ(placed->maxDistance(), 50.0f);
    // The target moves and a frame passes, so a source that followed it would now be at (9, 0, 0).
    horn->transform()->SetPosition({9.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(placed->transform()->position(), engine::Vector3(3.0f, 0.0f, 4.0f));
}

TEST_F(SoundManagerTest, TheCapStopsTheOldestOfTheTypeAndGivesItsSourceBackToThePool)
{
    SoundManager* sound = StartSound();
    // Kept as Ref so that the test can tell a source returned to the pool from one that was
    // destroyed.
    std::vector<engine::Ref<engine::AudioSource>> sources;
    // Five music sounds fill the cap of the standard table.
    for (const char* name : {"ride_a", "ride_b", "ride_c", "ride_d", "ride_e"}) {
        sources.push_back(sound->Play(name));
    }
    // An effect among the music: it must neither count against the music cap nor be the one that
    // is stopped.
    sound->Play("click");
    // Paused sounds count.
    sound->Pause(SoundType::MUSIC);
    // Drops the earlier Play and Pause lines, so the first recorded line is the one caused by the
    // cap.
    recorder().Clear();

    engine::AudioSource* sixth = sound->Play("ride_f");
    EXPECT_THAT(Playing(*sound), ElementsAre("ride_b", "ride_c", "ride_d", "ride_e", "click", "ride_f"));
    EXPECT_EQ(AudioLines().front(), "Stop ride_a volume=1 pitch=1 source=ride_a");
    // The oldest's source went back to the pool and was handed out again: no copy is lost.
    EXPECT_EQ(sixth, sources[0].get());
    // A source destroyed with a delay would be gone after this frame, so the Ref is checked only
    // now.
    Frame();
    EXPECT_TRUE(sources[0]);
    EXPECT_TRUE(sixth->isPlaying());
    EXPECT_EQ(sixth->gameObject()->name(), "ride_f");
    // The argument includes inactive objects, as the template and free sources have to be counted
    // too. Five rides and the click make six copies; ride_f added none.
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::AudioSource>(true).size(), 7u); // template + 6
}

TEST_F(SoundManagerTest, AClipPlayCountsEverySoundAgainstTheEffectCapAndStopsTheOldestEffect)
{
    SoundManager* sound = StartSound();
    // Three sounds are started below, of which just "coin" is an effect. A clip play still sees
    // the cap reached, since it counts the music as well, and stops "coin" to make room.
    sound->maxCapacitySoundEffects = 3;
    sound->Play("menu");
    sound->Play("coin");
    sound->Play("race");
    const auto loose = Clip("loose", 1.0f);
    // The clip is not in the table, so its type has to come from the caller.
    engine::AudioSource* played = sound->PlayAudioClip(loose, SoundType::SFX);
    EXPECT_THAT(Playing(*sound), ElementsAre("menu", "race", "loose"));
    // Not in the table: full volume, pitch 1.
    EXPECT_FLOAT_EQ(played->volume(), 1.0f);
    EXPECT_EQ(played->gameObject()->name(), "loose");

    // A clip of the table takes its row's volume; a looping clip needs music on, any clip effects.
    const auto coinClip = sound->GetAudioClipInSO("coin");
    EXPECT_FLOAT_EQ(sound->PlayAudioClip(coinClip, SoundType::SFX)->volume(), 0.5f);
    sound->IsEnableMusic = false;
    // Refused although effects are on, because the clip loops. The same clip without the loop
    // plays on the next line even with music off, whatever type it is given.
    EXPECT_EQ(sound->PlayAudioClip(loose, SoundType::MUSIC, std::nullopt, 0.0f, true), nullptr);
    EXPECT_NE(sound->PlayAudioClip(loose, SoundType::MUSIC), nullptr);
    sound->IsEnableMusic = true;
    sound->IsEnableSoundSFX = false;
    // The reverse case: music is on, but with the effects off a looping clip is refused as well.
    EXPECT_EQ(sound->PlayAudioClip(loose, SoundType::MUSIC, std::nullopt, 0.0f, true), nullptr);
}

TEST_F(SoundManagerTest, EachRampFadesItsOwnSoundWithTheTypeVolumeOfItsStart)
{
    SoundManager* sound = StartSound();
    // Set before the play, because a ramp takes the type volume at its start and keeps it to the
    // end.
    sound->MusicVolume = 0.5f;
    engine::AudioSource* music = sound->Play("menu", VolumeFade(0.0f, 0.5f, 3.0f));
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    Frames(50); // 1 s
    const float early = music->volume();
    EXPECT_GT(early, 0.0f);
    // The ramp ends at raw 0.5 times type volume 0.5, which is 0.25. After 1 s of 3 s the volume
    // must lie between zero and that.
    EXPECT_LT(early, 0.25f);

    // An effect with a ramp of its own leaves the music's going.
    engine::AudioSource* effect = sound->Play("coin", VolumeFade(1.0f, 0.2f, 0.5f));
    EXPECT_FLOAT_EQ(effect->volume(), 1.0f);
    // A type volume change reaches the fading music now, and its fade then writes on with the old one.
    sound->SetAllVolume(SoundType::MUSIC, 1.0f);
    // With the type volume at 1 the source plays at its raw volume for the moment. Entry 0 is the
    // music, which was started first.
    EXPECT_FLOAT_EQ(music->volume(), sound->GetListSoundPlayings()[0]->RawVolume);
    // 105 frames are 2.1 s, which with the first second passes the 3 s ramp and the 0.5 s one.
    Frames(105); // 3.1 s
    EXPECT_FLOAT_EQ(sound->GetListSoundPlayings()[0]->RawVolume, 0.5f);
    // The fade finishes with the type volume it began with: 0.5 * 0.5 = 0.25. With the new volume
    // of 1 it would be 0.5.
    EXPECT_FLOAT_EQ(music->volume(), 0.25f);
    EXPECT_FLOAT_EQ(effect->volume(), 0.2f);
}

TEST_F(SoundManagerTest, SetAllVolumeIsRawVolumeTimesTheTypeVolume)
{
    SoundManager* sound = StartSound();
    engine::AudioSource* music = sound->Play("menu"); // raw 0.8
    engine::AudioSource* coin = sound->Play("coin"); // raw 0.5
    sound->SetAllVolume(SoundType::MUSIC, 0.5f);
    // 0.8 * 0.5 = 0.4. The effect keeps its volume, since only music was named.
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);
    EXPECT_FLOAT_EQ(coin->volume(), 0.5f);
    sound->SetAllVolume(0.25f);
    EXPECT_FLOAT_EQ(sound->MusicVolume, 0.25f);
    EXPECT_FLOAT_EQ(sound->SFXVolume, 0.25f);
    // Computed from the raw volume, 0.8 * 0.25 = 0.2, and not from the current 0.4, so repeated
    // calls do not add up.
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);
    EXPECT_FLOAT_EQ(coin->volume(), 0.125f);
    // Later sounds start with the type volume.
    EXPECT_FLOAT_EQ(sound->Play("race")->volume(), 0.2f);

    auto bus = std::make_shared<engine::AudioBus>("Music");
    sound->SetMixerGroup(bus);
    // The bus reaches music that is already playing; the effect started below gets none.
    EXPECT_EQ(music->outputBus(), bus);
    EXPECT_EQ(sound->Play("click")->outputBus(), nullptr);
}

TEST_F(SoundManagerTest, ADelayedPlayStartsLaterOnScaledTimeAndStopsCancelIt)
{
    SoundManager* sound = StartSound();
    // A delayed play has no source of its own to return. With nothing playing the result is null;
    // two lines on it is the click's source, so a caller must not treat it as the delayed sound.
    EXPECT_EQ(sound->Play("menu", std::nullopt, 0.0f, false, 2.0f), nullptr);
    engine::AudioSource* click = sound->Play("click");
    EXPECT_EQ(sound->Play("coin", std::nullopt, 0.0f, false, 2.0f), click);
    EXPECT_EQ(sound->GetPlayingTweens().size(), 2u);
    // 99 frames are 1.98 s, just short of the delay of 2 s. Two more bring it to 2.02 s.
    Frames(99);
    EXPECT_THAT(Playing(*sound), IsEmpty()); // the click ended; nothing delayed has started
    Frames(2);
    EXPECT_THAT(Playing(*sound), ElementsAre("menu", "coin"));
    EXPECT_EQ(sound->GetPlayingTweens().size(), 2u) << "the handles stay once the starts fired";
    // The cap was checked at the request: a delayed start may pass it.
    sound->StopAll();

    // A second delayed request of one id takes over its key; the first still starts.
    sound->Play("menu", std::nullopt, 0.0f, false, 0.5f);
    sound->Play("menu", std::nullopt, 0.0f, false, 0.5f);
    // StopAll has emptied the handles, and both requests share the key "menu", so one is left. The
    // first request's start can then no longer be reached through that key.
    EXPECT_EQ(sound->GetPlayingTweens().size(), 1u);
    Frames(30);
    EXPECT_THAT(Playing(*sound), ElementsAre("menu", "menu"));
    sound->StopAll();

    // One way of stopping and the sounds that should still start after it.
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*stop)(SoundManager&);
        std::vector<std::string> started;
    };
    const Case cases[] = {
        {"by id", [](SoundManager& s) { s.Stop("menu"); }, {"coin"}},
        {"by clip", [](SoundManager& s) { s.Stop(s.GetAudioClipInSO("menu")); }, {"coin"}},
        {"by type", [](SoundManager& s) { s.Stop(SoundType::MUSIC); }, {"coin"}},
        {"by pending id", [](SoundManager& s) { s.StopPendingAudio("coin"); }, {"menu"}},
        {"all pending", [](SoundManager& s) { s.StopAllPendingAudios(); }, {}},
        {"all", [](SoundManager& s) { s.StopAll(); }, {}},
    };
    for (const Case& c : cases) {
        // Each case has one music and one effect start pending, so stopping one of them shows
        // whether the other survives.
        sound->Play("menu", std::nullopt, 0.0f, false, 1.0f);
        sound->Play("coin", std::nullopt, 0.0f, false, 1.0f);
        // The stop comes after 0.2 s, well inside the delay of 1 s. The 50 frames that follow take
        // the time to 1.2 s, when an uncancelled start must have fired.
        Frames(10);
        c.stop(*sound);
        Frames(50);
        EXPECT_THAT(Playing(*sound), ElementsAreArray(c.started)) << c.name;
        // Clears whatever did start, so that the next case begins with nothing playing and nothing
        // pending.
        sound->StopAll();
    }

    // Paused game time holds a delayed start back.
    sound->Play("menu", std::nullopt, 0.0f, false, 0.5f);
    engine::Time::SetTimeScale(0.0f);
    // These frames would be 1 s at normal scale, twice the delay.
    Frames(50);
    EXPECT_THAT(Playing(*sound), IsEmpty());
    engine::Time::SetTimeScale(1.0f);
    Frames(30);
    EXPECT_THAT(Playing(*sound), ElementsAre("menu"));
    sound->StopAll();

    // A delayed start is not tied to the switches: music switched off meanwhile still starts.
    sound->Play("race", std::nullopt, 0.0f, false, 0.5f);
    sound->SetStatusSoundType(SoundType::MUSIC, false);
    Frames(30);
    EXPECT_THAT(Playing(*sound), ElementsAre("race"));
    // A new request, unlike the pending one, does meet the switch and is refused.
    EXPECT_EQ(sound->Play("menu"), nullptr);
}

TEST_F(SoundManagerTest, SwitchingATypeOffPausesItsSoundsUntilItIsSwitchedOnAgain)
{
    SoundManager* sound = StartSound();
    engine::AudioSource* music = sound->Play("menu");
    engine::AudioSource* coin = sound->Play("coin");
    sound->SetStatusSoundType(SoundType::MUSIC, false);
    EXPECT_FALSE(sound->IsEnableMusic);
    EXPECT_FALSE(music->isPlaying());
    Frames(3);
    // A source that is not playing normally loses its entry in the next frame. The paused mark is
    // what keeps this one in the list over three frames.
    EXPECT_THAT(Playing(*sound), ElementsAre("menu", "coin")); // kept: marked paused
    EXPECT_EQ(sound->Play("race"), nullptr);

    // The game's pause and resume leave the switched-off music paused.
    sound->PauseAll();
    EXPECT_FALSE(coin->isPlaying());
    sound->ResumeAll();
    EXPECT_TRUE(coin->isPlaying());
    EXPECT_FALSE(music->isPlaying());
    // Naming the type does not help either: while its switch is off, Resume leaves music alone.
    sound->Resume(SoundType::MUSIC);
    EXPECT_FALSE(music->isPlaying());

    sound->SetStatusSoundType(SoundType::MUSIC, true);
    EXPECT_TRUE(music->isPlaying());
    sound->SetStatusAllSound(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(coin->isPlaying());
    EXPECT_EQ(sound->Play("coin"), nullptr);
    sound->SetStatusAllSound(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(coin->isPlaying());
    // The order also shows what was not done. PauseAll writes a line for the coin only, as the
    // music was paused already, and neither ResumeAll nor Resume writes an UnPause for the music
    // before its switch is on again.
    EXPECT_THAT(AudioLines(),
        ElementsAre("Play menu volume=0.8 pitch=1 source=menu", "Play coin volume=0.5 pitch=1 source=coin",
            "Pause menu volume=0.8 pitch=1 source=menu", "Pause coin volume=0.5 pitch=1 source=coin",
            "UnPause coin volume=0.5 pitch=1 source=coin", "UnPause menu volume=0.8 pitch=1 source=menu",
            "Pause menu volume=0.8 pitch=1 source=menu", "Pause coin volume=0.5 pitch=1 source=coin",
            "UnPause menu volume=0.8 pitch=1 source=menu", "UnPause coin volume=0.5 pitch=1 source=coin"));
}

TEST_F(SoundManagerTest, AFinishedSoundIsDroppedTheFrameAfterAndItsSourceReused)
{
    SoundManager* sound = StartSound();
    engine::AudioSource* click = sound->Play("click"); // 0.1 s
    // Five frames are 0.1 s, exactly the clip's length. The source has stopped, but the module has
    // not yet looked at it.
    Frames(5);
    EXPECT_FALSE(click->isPlaying());
    EXPECT_THAT(Playing(*sound), ElementsAre("click"));
    Frame();
    EXPECT_THAT(Playing(*sound), IsEmpty());
    // Inactive means that the source is back in the pool, and so the next play gets this same one.
    EXPECT_FALSE(click->gameObject()->activeSelf());
    EXPECT_EQ(sound->Play("coin"), click);
    EXPECT_TRUE(click->gameObject()->activeSelf());

    // A source destroyed behind the module's back drops its entry too.
    engine::Object::DestroyImmediate(click->gameObject());
    // The entry's source is gone, so this frame's pass has to drop the entry without touching the
    // source.
    Frame();
    EXPECT_THAT(Playing(*sound), IsEmpty());
    EXPECT_NE(sound->Play("coin"), nullptr);
}

TEST_F(SoundManagerTest, StoppingGivesSourcesBackAndLookUpsFindRowsAndPlayingClips)
{
    SoundManager* sound = StartSound();
    engine::AudioSource* menu = sound->Play("menu");
    sound->Play("coin");
    sound->Play("coin");
    EXPECT_EQ(sound->GetAudioClipOnScene("coin"), sound->GetAudioClipInSO("coin"));
    // "race" is in the table but not playing, and this look-up covers playing sounds only.
    EXPECT_EQ(sound->GetAudioClipOnScene("race"), nullptr);
    EXPECT_EQ(sound->GetSoundInfo("coin")->id, "coin");
    // Ids are compared with regard to upper and lower case.
    EXPECT_EQ(sound->GetSoundInfo("Coin"), nullptr);
    EXPECT_EQ(sound->GetSoundInfo(sound->GetAudioClipInSO("race"))->id, "race");
    EXPECT_EQ(sound->GetAudioClipInSO(sound->GetAudioClipInSO("race")), sound->GetAudioClipInSO("race"));
    // Clips are matched by identity: a new clip with the same name is not the one in the table.
    EXPECT_EQ(sound->GetAudioClipInSO(Clip("race", 1.0f)), nullptr);

    sound->Stop("coin");
    // One Stop ended both sounds with that id.
    EXPECT_THAT(Playing(*sound), ElementsAre("menu"));
    sound->Stop(SoundType::MUSIC);
    EXPECT_THAT(Playing(*sound), IsEmpty());
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    // Each of the three sources is free again.
    const auto a = sound->Play("race");
    const auto b = sound->Play("race");
    const auto c = sound->Play("race");
    // The template and three sources. A fourth copy would mean that a stopped sound had not been
    // given back.
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::AudioSource>(true).size(), 4u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    // The plays above may log; what counts is that the following frame finds nothing to complain
    // about.
    log().Clear();
    Frame();
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(SoundManagerTest, DespawnsReturnSourcesAfterTheirDelayAndDestroyAllEndsEverything)
{
    SoundManager* sound = StartSound();
    engine::AudioSource* menu = sound->Play("menu");
    sound->Play("coin", std::nullopt, 0.0f, false, 5.0f);
    sound->Despawn(sound->Play("coin"), 0.5f);
    EXPECT_TRUE(sound->GetPlayingTweens().empty()); // its clip's delayed start went with it
    // A sound despawned with a delay stays in the list until its time is up.
    EXPECT_EQ(Playing(*sound).size(), 2u);
    sound->DespawnMusicID("menu", 0.5f);
    // DespawnMusicID works the other way round: the entry goes at once, while the source stays
    // active for the 0.5 s.
    EXPECT_THAT(Playing(*sound), ElementsAre("coin"));
    // 10 frames are 0.2 s, before the delay ends; the 20 that follow make it 0.6 s, after it.
    Frames(10);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    Frames(20);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_THAT(Playing(*sound), IsEmpty());
    log().Clear();

    const engine::Ref<engine::AudioSource> race = sound->Play("race");
    // A start left pending, to show that DestroyAll cancels it: the 60 frames below are 1.2 s,
    // past its delay of 1 s.
    sound->Play("click", std::nullopt, 0.0f, false, 1.0f);
    sound->DestroyAll();
    EXPECT_THAT(Playing(*sound), IsEmpty());
    EXPECT_TRUE(sound->GetPlayingTweens().empty());
    EXPECT_FALSE(Main::Pool()->HasGroup("AudioSound"));
    Frames(60);
    // The source was destroyed and not merely returned, since the pool's group went with it.
    EXPECT_FALSE(race);
    EXPECT_THAT(Playing(*sound), IsEmpty());
    // The next play makes a new pool.
    EXPECT_NE(sound->Play("race"), nullptr);
}

TEST_F(SoundManagerTest, TheSourceGroupIsKeptAcrossASceneLoadThroughDontDestroy)
{
    engine::SceneManager::AddToBuild("Next", [](engine::Scene&) {});
    SoundManager* sound = StartSound();
    // With no parent group set there is nothing to keep, so the call only logs an error.
    sound->SetGroupDontDestroyOnLoad(true);
    EXPECT_THAT(Lines(),
        ElementsAre(ErrorLogLine("ParentGroup Sound is null. Please set it before calling this method.")));

    engine::GameObject* group = engine::GameObject::Create("Sounds");
    sound->SetParentGroup(group->transform(), true);
    ASSERT_NE(group->GetComponent<DontDestroy>(), nullptr);
    // Looped, so that the sound cannot end by itself while the scene changes.
    engine::AudioSource* music = sound->Play("menu", std::nullopt, 0.0f, true);
    EXPECT_EQ(music->transform()->parent(), group->transform());
    engine::SceneManager::LoadScene("Next");
    Frames(2);
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->isPlaying());
    // The group has moved to the engine's kept scene, and the pooled source under it came along.
    EXPECT_EQ(group->scene(), engine::GetOrAddSubsystem<engine::SceneManager>()->keptScene());

    sound->SetGroupDontDestroyOnLoad(false);
    // The component is looked for after a frame, when its removal has taken effect.
    Frame();
    EXPECT_EQ(group->GetComponent<DontDestroy>(), nullptr);
}

TEST_F(SoundManagerTest, LogStatusWritesTheStateLineByLine)
{
    auto table = Table();
    SoundManager* sound = StartSound(table);
    sound->Play("menu");
    sound->Play("click");
    log().Clear();
    sound->LogStatus();
    // There is no main camera yet, so reading the camera for entry 3 logs an error in the middle
    // of the list. The entries named _listMusicInfos are the playing sounds of either type:
    // "click" is an effect and is listed too.
    EXPECT_THAT(Lines(),
        ElementsAre(InfoLine("SoundManager Status"),
            InfoLine("1.Main.Configs.init.data.listSoundSo: ListSoundSO (Zarvo.ListSoundSO)"),
            InfoLine("2.KeyGroupPool.AudioSound: AudioSound"), ErrorLogLine("Camera.main is null"),
            InfoLine("3.CameraTransform: "), InfoLine("4.ParentGroup: "), InfoLine("AudioListener: False"),
            InfoLine("5.IsEnableMusic: True"), InfoLine("6.IsEnableSoundSFX: True"),
            InfoLine("7.MaxCapacityMusic: 5"), InfoLine("8.MaxCapacitySoundEffects: 25"),
            InfoLine("9.ListSoundInfos: 10"), InfoLine("10.ListMusicInfos: 2"),
            InfoLine("_listMusicInfos[0]: menu"), InfoLine("_listMusicInfos[1]: click"),
            InfoLine("End SoundManager Status")));

    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->AddComponent<engine::Camera>();
    camera->SetTag("MainCamera");
    // Found now through the MainCamera tag, so the failed look-up during LogStatus was not
    // remembered.
    EXPECT_EQ(sound->CameraTransform(), camera->transform());
    engine::GameObject* other = engine::GameObject::Create("Other");
    sound->SetCameraTransform(other->transform());
    // A transform that was set explicitly takes the place of the camera found by tag.
    EXPECT_EQ(sound->CameraTransform(), other->transform());
}

} // namespace
} // namespace Zarvo
