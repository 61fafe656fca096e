/*
 * Checks the game's audio manager by calling it and then reading its sources: volume, mute, pitch
 * and whether they play. Most effects are in one list that pairs each source with a factor, and
 * the master volume, the mute and StopAll work through that list; the clock tick stays outside it
 * and has its own calls. Fades are followed frame by frame, and pauses go through Utility, which
 * starts the fades. The framework's sound module is started only in the tests of the button click
 * and of held sounds, which go through the module and not through the manager's sources.
 */
#include "game/ride/Audio/AudioManager.h"

#include "game/ride/Utility/Utility.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/Sound/SoundManager.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/generators.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/framework/support/FrameworkTest.h"
#include "tests/game/support/RideTest.h"
#include "tests/game/support/SoundModule.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using lanesplit::testing::RideTest;
using ::testing::ElementsAre;

// The manager exists before each test body, while the sound module is missing until a test calls
// StartSoundModule().
class AudioManagerTest : public RideTest {
protected:
    AudioManagerTest()
        : audio(SingleBehaviour<AudioManager>::Instance())
    {
    }

    static bool Playing(const AudioManager::Source& source) { return source->isPlaying(); }
    // The sources of the effects list that play now.
    std::vector<size_t> PlayingEffects() const
    {
        // Collects positions and not sources, since the tests know the variants of a sound by
        // their place in the list. The clock tick never shows up here.
        std::vector<size_t> playing;
        for (size_t i = 0; i < audio->sfxList.size(); ++i) {
            if (audio->sfxList[i].First->isPlaying()) {
                playing.push_back(i);
            }
        }
        return playing;
    }

    // The framework's root with its sound module over a table of the click and one music.
    static Zarvo::SoundManager* StartSoundModule()
    {
        return lanesplit::testing::StartSoundModule({{"ui_click", Zarvo::SoundType::SFX, 0.2f},
            {"music_gameplay_1", Zarvo::SoundType::MUSIC, 10.0f}});
    }
    // A held sound has " paused" after its id. Looping isn't marked, unlike in the main manager's
    // tests.
    static std::vector<std::string> ModuleSounds(const Zarvo::SoundManager& sound)
    {
        return lanesplit::testing::ModuleSounds(sound);
    }

    AudioManager* audio;
};

// The order matters to other tests here, which name the crash and horn variants by their index.
TEST_F(AudioManagerTest, EffectsAreRegisteredInTheirOrderWithoutTheClockTick)
{
    // Stops the test on a wrong size, because indexes up to 31 are read below.
    ASSERT_EQ(audio->sfxList.size(), 32u);
    EXPECT_EQ(audio->sfxList[0].First, audio->carCrash1Source);
    // The second value is the source's factor on the master volume: the scrape's 0.4 at a master
    // of 0.5 gives 0.2.
    EXPECT_EQ(audio->sfxList[0].Second, 1.5f);
    EXPECT_EQ(audio->sfxList[16].First, audio->metalScrapeLoopSource);
    EXPECT_EQ(audio->sfxList[16].Second, 0.4f);
    EXPECT_EQ(audio->sfxList[23].First, audio->buySourceList[0]);
    EXPECT_EQ(audio->sfxList[24].First, audio->buySourceList[1]);
    EXPECT_EQ(audio->sfxList[24].Second, 0.8f);
    EXPECT_EQ(audio->sfxList[25].First, audio->motorHornSource);
    EXPECT_EQ(audio->sfxList[26].First, audio->buttonClickSource);
    EXPECT_EQ(audio->sfxList[31].First, audio->thunder3Source);
    for (const AudioManager::SourceVolume& pair : audio->sfxList) {
        EXPECT_NE(pair.First, audio->clockTickSource);
    }
    EXPECT_TRUE(audio->musicList.empty());
    // Created once, kept across scene loads, the reverb zone hidden.
    EXPECT_EQ(audio->gameObject()->name(), "AudioManager");
    ASSERT_TRUE(audio->reverbZone);
    EXPECT_FALSE(audio->reverbZone->activeSelf());
}

TEST_F(AudioManagerTest, MasterEffectsVolumeAndMuteActOnEveryEffectButTheClockTick)
{
    const float clockBefore = audio->clockTickSource->volume();
    // Each source gets master times factor: 0.5 x 1.5 = 0.75 for a crash, 0.5 x 0.8 = 0.4 for a
    // purchase.
    audio->SetSfxVolume(0.5f);
    EXPECT_EQ(audio->SfxVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio->carCrash2Source->volume(), 0.75f);
    EXPECT_FLOAT_EQ(audio->metalScrapeLoopSource->volume(), 0.2f);
    EXPECT_FLOAT_EQ(audio->buySourceList[0]->volume(), 0.4f);
    EXPECT_FLOAT_EQ(audio->buySourceList[1]->volume(), 0.4f);
    EXPECT_FLOAT_EQ(audio->buttonClickSource->volume(), 0.25f);
    EXPECT_EQ(audio->clockTickSource->volume(), clockBefore);

    audio->SetSfxMute(true);
    EXPECT_TRUE(audio->rainSource->mute());
    EXPECT_TRUE(audio->thunder1Source->mute());
    EXPECT_FALSE(audio->clockTickSource->mute());
    // No music source is registered: the music values are only stored.
    audio->SetMusicVolume(0.3f);
    audio->SetMusicMute(true);
    EXPECT_EQ(audio->MusicVolume(), 0.3f);
    EXPECT_TRUE(audio->MusicMute());
}

// The volume is master x base x argument, so the third case gives 0.5 x 0.5 x 0.4 = 0.1. The
// source's mute flag isn't set by the master mute, so silence has to come from a volume of 0.
TEST_F(AudioManagerTest, ClockTickVolumeFollowsTheMasterAndIsSilentWhileMuted)
{
    struct Case {
        float master;
        bool mute;
        float base;
        float volume;
        float expected;
    };
    const Case cases[] = {
        {0.7f, false, 1.0f, 1.0f, 0.7f},
        {0.7f, true, 1.0f, 1.0f, 0.0f},
        {0.5f, false, 0.5f, 0.4f, 0.1f},
        {1.0f, false, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        audio->SetSfxVolume(c.master);
        audio->SetSfxMute(c.mute);
        audio->clockTickVolume = c.base;
        // Comes last because the result is worked out in this call; a later change of the master
        // doesn't reach the clock tick.
        audio->SetClockTickVolume(c.volume);
        EXPECT_FLOAT_EQ(audio->clockTickSource->volume(), c.expected) << c.master << " " << c.mute;
    }
}

TEST_F(AudioManagerTest, PurchasesPlayTheirSourcesInTurn)
{
    std::vector<int> played;
    for (int i = 0; i < 3; ++i) {
        // Silences the purchase before, so the source found playing is the one just started. If
        // neither plays, -1 is noted.
        audio->StopAll(true, false);
        audio->PlayBuy();
        played.push_back(Playing(audio->buySourceList[0]) ? 0 : Playing(audio->buySourceList[1]) ? 1 : -1);
    }
    EXPECT_THAT(played, ElementsAre(0, 1, 0));
    // Holds the source for the next purchase, not the last one played: after 0, 1, 0 it is 1.
    EXPECT_EQ(audio->buySourceIndex, 1);
}

TEST_F(AudioManagerTest, PlaysStartTheirSlotAndStopAllSparesTheClockTick)
{
    audio->PlayExplosion();
    audio->PlayRain();
    audio->PlayClockTick();
    audio->PlayMetalScrapeLoop();
    audio->PlayMetalScrapeLoop(); // already playing: left alone
    audio->PlayHit();
    EXPECT_TRUE(Playing(audio->explosionSource));
    EXPECT_TRUE(Playing(audio->rainSource));
    EXPECT_TRUE(Playing(audio->metalScrapeLoopSource));
    EXPECT_TRUE(Playing(audio->hitSource));
    // The pitch is held to a range, not to one value.
    EXPECT_GE(audio->hitSource->pitch(), 0.7f);
    EXPECT_LE(audio->hitSource->pitch(), 1.3f);
    // Five different sounds were started, but the clock tick isn't in the list.
    EXPECT_EQ(PlayingEffects().size(), 4u);

    audio->StopAll(true, false);
    EXPECT_TRUE(PlayingEffects().empty());
    EXPECT_TRUE(Playing(audio->clockTickSource));
    audio->StopAll(true, true);
    // Neither form of StopAll() reaches the clock tick; only StopClockTick() ends it.
    EXPECT_TRUE(Playing(audio->clockTickSource));
    audio->StopClockTick();
    EXPECT_FALSE(Playing(audio->clockTickSource));

    // A random variant is one of its slot's sources, and each play starts exactly one.
    for (int i = 0; i < 8; ++i) {
        audio->StopAll(true, false);
        audio->PlayCarCrash();
        const std::vector<size_t> playing = PlayingEffects();
        ASSERT_EQ(playing.size(), 1u);
        // The crash variants have the indexes 0 to 3.
        EXPECT_LT(playing[0], 4u);
    }
    // The number is the first index of a pair of sources: Car has 10 and 11, Bus 12 and 13, Truck
    // 14 and 15.
    const std::pair<HornType, size_t> horns[]
        = {{HornType::Car, 10}, {HornType::Bus, 12}, {HornType::Truck, 14}};
    for (const auto& [horn, first] : horns) {
        audio->StopAll(true, false);
        audio->PlayHorn(horn);
        const std::vector<size_t> playing = PlayingEffects();
        ASSERT_EQ(playing.size(), 1u);
        EXPECT_TRUE(playing[0] == first || playing[0] == first + 1) << playing[0];
    }
    // StopAll() in the loop has already ended the scrape, so this stops an idle source.
    audio->StopMetalScrapeLoop();
    EXPECT_FALSE(Playing(audio->metalScrapeLoopSource));

    // A second start of a running scrape keeps its place in the loop.
    audio->PlayMetalScrapeLoop();
    audio->metalScrapeLoopSource->SetTime(0.25f);
    const float at = audio->metalScrapeLoopSource->time();
    // A restart would go back to 0, so the comparison below proves something only if the position
    // is above 0.
    ASSERT_GT(at, 0.0f);
    audio->PlayMetalScrapeLoop();
    EXPECT_GE(audio->metalScrapeLoopSource->time(), at);
}

TEST_F(AudioManagerTest, TheButtonClickIsTheSoundModulesUiClick)
{
    AudioManager::PlayButtonClick(); // no module yet: nothing
    Zarvo::SoundManager* sound = StartSoundModule();
    ASSERT_NE(sound, nullptr);
    AudioManager::PlayButtonClick();
    EXPECT_THAT(ModuleSounds(*sound), ElementsAre("ui_click"));
    engine::AudioSource* click = sound->GetListSoundPlayings()[0]->AudioSource.get();
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->isPlaying());
    EXPECT_FALSE(click->loop());
    // Its own source is not played.
    EXPECT_FALSE(Playing(audio->buttonClickSource));
}

TEST_F(AudioManagerTest, PauseAndResumeHoldTheSoundModulesSoundsToo)
{
    Zarvo::SoundManager* sound = StartSoundModule();
    ASSERT_NE(sound, nullptr);
    sound->Play("music_gameplay_1", std::nullopt, 0.0f, true);
    Utility::PauseGame(true);
    // The music is still listed, held and not stopped, which is why resuming can carry on with it.
    EXPECT_THAT(ModuleSounds(*sound), ElementsAre("music_gameplay_1 paused"));
    Utility::ResumeGame();
    EXPECT_THAT(ModuleSounds(*sound), ElementsAre("music_gameplay_1"));
}

TEST_F(AudioManagerTest, FadesStepOnGameTimeWhileRunningAndOnCappedRealTimeDuringAPause)
{
    Frame();
    audio->FadeInOnlySfx();
    Frames(5); // 0.1 s of game time at 2.5 a second: a quarter of the way
    EXPECT_GT(audio->fadingSfxVolume, 0.2f);
    EXPECT_LT(audio->fadingSfxVolume, 0.4f);
    // Twenty frames of 0.02 s at 2.5 a second would add 1.0, more than is left. The fade ends
    // exactly on 0.7 and doesn't overshoot, so the check can be exact.
    Frames(20);
    EXPECT_EQ(audio->fadingSfxVolume, 0.7f);
    EXPECT_FLOAT_EQ(audio->rainSource->volume(), 0.7f);
    EXPECT_FLOAT_EQ(audio->carCrash1Source->volume(), 1.0f); // 1.05, as far as a source goes

    // Paused, frames half a second apart count 0.1 s each.
    Utility::PauseGame(false);
    EXPECT_TRUE(Utility::IsGamePaused());
    // This pause was asked to leave the music alone, so no music fade is noted for the resume.
    EXPECT_FALSE(Utility::hasFadeOutMusic);
    Frame(0.5);
    // One capped frame takes off 0.1 x 2.5 = 0.25, so at most 0.45 of 0.7 is left. Uncapped, 0.5 s
    // would take off 1.25 and end the fade in a single frame.
    EXPECT_LE(audio->fadingSfxVolume, 0.45f + 1e-5f);
    EXPECT_GE(audio->fadingSfxVolume, 0.2f);
    Frames(3, 0.5);
    // Three more capped frames take off up to 0.75, which is enough to reach 0, where the fade
    // stops.
    EXPECT_EQ(audio->fadingSfxVolume, 0.0f);
    EXPECT_EQ(audio->carCrash1Source->volume(), 0.0f);
    EXPECT_EQ(audio->rainSource->volume(), 0.0f);
    // The silence comes from the volume alone; a fade leaves the mute flag as it was.
    EXPECT_FALSE(audio->carCrash1Source->mute());

    Utility::ResumeGame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(20);
    EXPECT_EQ(audio->fadingSfxVolume, 0.7f);
}

TEST_F(AudioManagerTest, APauseThatFadedTheMusicFadesItInAgainOnce)
{
    Frame();
    Utility::PauseGame(true);
    EXPECT_TRUE(Utility::hasFadeOutMusic);
    // One ordinary frame of 0.02 s at 2.5 a second takes off 0.05, so 0.7 becomes 0.65 before any
    // frame has run.
    EXPECT_NEAR(audio->fadingMusicVolume, 0.65f, 1e-4f); // its first step runs at once
    Frames(10, 0.5);
    EXPECT_EQ(audio->fadingMusicVolume, 0.0f);
    Utility::ResumeGame();
    // Resuming clears the mark, so a later pause that spares the music won't lead to another music
    // fade.
    EXPECT_FALSE(Utility::hasFadeOutMusic);
    Frames(20);
    EXPECT_EQ(audio->fadingMusicVolume, 0.7f);
    EXPECT_EQ(audio->fadingSfxVolume, 0.7f);
}

// Both orders: the fade started last runs to its end, the other one no longer pulls against it.
TEST_F(AudioManagerTest, AFadeStartedOverARunningOneReplacesIt)
{
    Frame();
    audio->FadeOutOnlySfx();
    // A whole fade of 0.7 in steps of 0.05 takes about 14 frames. Two frames leave it unfinished
    // when the other one starts, and thirty are enough for that one to end.
    Frames(2);
    audio->FadeInOnlySfx();
    Frames(30);
    EXPECT_EQ(audio->fadingSfxVolume, 0.7f);
    EXPECT_FLOAT_EQ(audio->rainSource->volume(), 0.7f);

    audio->FadeIn();
    Frames(2);
    audio->FadeOut();
    Frames(30);
    // An upper limit is enough here: a fade in that still ran would hold the volume well above it.
    EXPECT_LE(audio->fadingSfxVolume, 0.02f);
    EXPECT_LE(audio->fadingMusicVolume, 0.02f);
    EXPECT_LE(audio->rainSource->volume(), 0.02f);
}

TEST_F(AudioManagerTest, BikeSoundsAreFoundByEventNameWithoutRegardToCase)
{
    // front() must not be called on an empty list.
    ASSERT_FALSE(audio->bikeSounds.empty());
    const BikeSoundPair& first = audio->bikeSounds.front();
    std::string shouted = first.eventName;
    for (char& c : shouted) {
        // Swaps the case of every ASCII letter and keeps other characters, so the text differs
        // from the stored name whichever case its letters have.
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A'
                : c >= 'A' && c <= 'Z'             ? c - 'A' + 'a'
                                                   : c);
    }
    const BikeSoundPair* found = audio->FindBikeSound(shouted);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->templateName, first.templateName);
    // The whole name has to match: one extra character finds nothing, and neither does an empty
    // name.
    EXPECT_EQ(audio->FindBikeSound(first.eventName + "x"), nullptr);
    EXPECT_EQ(audio->FindBikeSound(""), nullptr);
}

} // namespace
