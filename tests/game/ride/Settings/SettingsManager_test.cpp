/*
 * Calls the settings handlers as a settings menu would and checks what they change: the static
 * choices in Globals and ControllerStates, the mutes of the race audio, the click sounds and the
 * calls noted by the recording screens. A handler takes effect only once the manager is
 * initialized, which happens in a frame after it is made. Most tests therefore get the manager
 * from Ready, while those concerned with the time before that call Instance and run the frames
 * themselves. Saving is a separate step that does not wait for the initialization.
 */
#include "game/ride/Settings/SettingsManager.h"

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Input/ControllerGUIManager.h"
#include "game/ride/Save/SaveHelper.h"
#include "game/ride/Screens/GameScreens.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "tests/game/support/RecordingGameScreens.h"
#include "tests/game/support/RideTest.h"
#include "tests/game/support/SoundModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using lanesplit::testing::RecordingGameScreens;
using lanesplit::testing::RideTest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The race audio without content, the framework's sound module with the button click, recording
// screens, and a settings manager made at the start of the test (not yet ready).
class SettingsManagerTest : public RideTest {
protected:
    SettingsManagerTest() { Build(); }

    // Sets up all that the handlers act on but does not ask for the settings manager, so each test
    // decides when that comes into being and how many frames it gets.
    void Build()
    {
        sound = lanesplit::testing::StartSoundModule({{"ui_click", Zarvo::SoundType::SFX, 5.0f}});
        engine::GameObject* audioObject = engine::GameObject::Create("Audio");
        // The object stays inactive until bikeSoundsFile is cleared, so the component is activated
        // with nothing to load. Clearing it after the activation would be too late for whatever is
        // read at that point.
        audioObject->SetActive(false);
        audio = audioObject->AddComponent<AudioManager>();
        audio->bikeSoundsFile.clear();
        audioObject->SetActive(true);
        screens = &RecordingGameScreens::Install();
        engine::GameObject* controlsObject = engine::GameObject::Create("Controls");
        controls = controlsObject->AddComponent<ControllerGUIManager>();
        tilt = engine::GameObject::Create("Tilt");
        // A probe for the layout of the controls: while the steering type is Tilt, laying them out
        // activates this object. Tests switch it off, call a handler and look whether it is on
        // again.
        controls->goTiltList = {tilt};
    }
    // Making the manager is not enough, as its handlers do nothing until a frame has passed; the
    // Frame call here provides it.
    SettingsManager* Ready()
    {
        SettingsManager* manager = SettingsManager::Instance();
        Frame();
        return manager;
    }
    // Counts the click entries among the sounds the module lists. The number grows over a test
    // until StopAll clears the list, so expected counts are totals and not the clicks of the last
    // call.
    int Clicks() const
    {
        int count = 0;
        for (const std::string& playing : lanesplit::testing::ModuleSounds(*sound)) {
            count += playing == "ui_click" ? 1 : 0;
        }
        return count;
    }

    // Plain pointers set by Build; the fixture does not free what they point to.
    Zarvo::SoundManager* sound = nullptr;
    AudioManager* audio = nullptr;
    RecordingGameScreens* screens = nullptr;
    ControllerGUIManager* controls = nullptr;
    engine::GameObject* tilt = nullptr;
};

TEST_F(SettingsManagerTest, TogglesClickAndSetTheRaceAudiosMutesToTheOppositeOfTheirValue)
{
    SettingsManager* manager = Ready();
    manager->OnCbMusicValueChanged(false);
    EXPECT_TRUE(audio->MusicMute());
    EXPECT_EQ(Clicks(), 1);
    manager->OnCbMusicValueChanged(true);
    EXPECT_FALSE(audio->MusicMute()) << "the music toggle set to on unmutes the music";
    manager->OnCbSoundFXValueChanged(false);
    EXPECT_TRUE(audio->SfxMute());
    manager->OnCbSoundFXValueChanged(true);
    EXPECT_FALSE(audio->SfxMute());

    // The clicks of the other toggles; the weather one only at High graphics.
    sound->StopAll();
    Globals::graphicsQuality = GraphicsQuality::Medium;
    manager->OnCbDriveOnLeftValueChanged();
    manager->OnCbBloodEffectValueChanged();
    manager->OnCbWeatherEffectsValueChanged();
    // Three handlers ran but only two clicked, since the weather toggle stays silent at Medium.
    // The same call at High then brings the total to 3.
    EXPECT_EQ(Clicks(), 2);
    Globals::graphicsQuality = GraphicsQuality::High;
    manager->OnCbWeatherEffectsValueChanged();
    EXPECT_EQ(Clicks(), 3);
}

TEST_F(SettingsManagerTest, HandlersCalledBeforeTheFirstPhysicsStepChangeNothing)
{
    // The arguments are chosen to differ from the current values, so a handler that got through
    // would show: graphics 2 is Low against the High set below, throttle 0 is Auto against Manual,
    // and gear 1 is Manual against Auto.
    const std::vector<std::function<void(SettingsManager&)>> handlers{
        [](SettingsManager& m) { m.OnCbMusicValueChanged(false); },
        [](SettingsManager& m) { m.OnCbSoundFXValueChanged(false); },
        [](SettingsManager& m) { m.OnGraphicsValueChanged(2, false); },
        [](SettingsManager& m) { m.OnSteeringValueChanged(1); },
        [](SettingsManager& m) { m.OnThrottleValueChanged(0); },
        [](SettingsManager& m) { m.OnGearValueChanged(1, true); },
        [](SettingsManager& m) { m.OnCbInvertControlsValueChanged(true, true); },
        [](SettingsManager& m) { m.OnSldSensitivityValueChanged(0.9f); },
        [](SettingsManager& m) { m.OnCbDriveOnLeftValueChanged(); },
        [](SettingsManager& m) { m.OnCbBloodEffectValueChanged(); },
        [](SettingsManager& m) { m.OnCbWeatherEffectsValueChanged(); },
    };
    // High is needed for the weather handler to count, because at Medium it makes no click even
    // when the manager is ready.
    Globals::graphicsQuality = GraphicsQuality::High;
    // No frame follows yet, so the loop below meets a manager that exists but is not initialized.
    SettingsManager* manager = SettingsManager::Instance();
    for (const auto& handler : handlers) {
        handler(*manager);
    }
    EXPECT_FALSE(manager->settingsInitialized);
    EXPECT_FALSE(audio->MusicMute());
    EXPECT_FALSE(audio->SfxMute());
    EXPECT_EQ(Globals::graphicsQuality, GraphicsQuality::High);
    EXPECT_EQ(ControllerStates::steeringType, SteeringType::Tilt);
    EXPECT_EQ(ControllerStates::throttleType, ThrottleType::Manual);
    EXPECT_EQ(ControllerStates::gearType, GearType::Auto);
    EXPECT_FALSE(ControllerStates::invertControls);
    EXPECT_FLOAT_EQ(ControllerStates::sensitivity, 0.5f);
    // The handlers without a value argument are checked only through their click, so this count is
    // what covers them.
    EXPECT_EQ(Clicks(), 0);
    EXPECT_THAT(screens->calls(), IsEmpty());

    // One frame is all that changes between the ignored slider call in the list and the one below
    // that takes effect.
    Frame();
    EXPECT_TRUE(manager->settingsInitialized);
    manager->OnSldSensitivityValueChanged(0.9f);
    EXPECT_FLOAT_EQ(ControllerStates::sensitivity, 0.9f);
}

TEST_F(SettingsManagerTest, ChangesMadeWhileThePauseHoldsThePhysicsAreApplied)
{
    // With time almost standing still, three frames add too little game time for a physics step.
    // The manager must become ready all the same, or changes made on the pause screen would be
    // dropped.
    engine::Time::SetTimeScale(1e-7f);
    SettingsManager* manager = SettingsManager::Instance();
    Frames(3);
    ASSERT_TRUE(manager->settingsInitialized);
    manager->OnGearValueChanged(1, true);
    EXPECT_EQ(ControllerStates::gearType, GearType::Manual);
    manager->OnCbMusicValueChanged(false);
    EXPECT_TRUE(audio->MusicMute());
}

TEST_F(SettingsManagerTest, GraphicsChoicesApplyTheQualityAndRefreshTheGaragePainterOutsideARace)
{
    SettingsManager* manager = Ready();
    // Without this the recorder offers no painter, and no case could note a refresh.
    screens->hasMotorPainter = true;
    // A case starts at one quality and chooses another; painted tells whether the garage painter
    // is expected to be refreshed, which takes both a real change and a call from outside a race.
    struct Case {
        GraphicsQuality from, to;
        bool isInGame;
        bool weatherBefore, weatherAfter;
        bool painted;
    };
    // Changing to High switches the weather on even if it was off before, as the first two cases
    // show. The last case chooses Low while already at Low: the weather stays on, although a real
    // change to Low would switch it off, because an equal value returns before anything is
    // applied.
    const std::vector<Case> cases{
        {GraphicsQuality::Low, GraphicsQuality::High, false, false, true, true},
        {GraphicsQuality::Medium, GraphicsQuality::High, true, false, true, false},
        // The quality adjustment itself switches weather off below High.
        {GraphicsQuality::High, GraphicsQuality::Medium, false, true, false, true},
        {GraphicsQuality::High, GraphicsQuality::Low, true, true, false, false},
        {GraphicsQuality::Low, GraphicsQuality::Low, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.to));
        Globals::graphicsQuality = c.from;
        Globals::showWeatherEffects = c.weatherBefore;
        // 30 serves as a marker. Applying a quality sets the frame rate to 60, so a 30 that is
        // still there afterwards proves that nothing was applied.
        engine::Time::SetTargetFrameRate(30);
        // Drops the lines of the previous case, so the check below sees only the calls of this
        // one.
        screens->Take();
        manager->OnGraphicsValueChanged(static_cast<int32_t>(c.to), c.isInGame);
        EXPECT_EQ(Globals::graphicsQuality, c.to);
        EXPECT_EQ(Globals::showWeatherEffects, c.weatherAfter);
        EXPECT_EQ(engine::Time::targetFrameRate(), c.from == c.to ? 30 : 60) << "an equal value does nothing";
        EXPECT_EQ(screens->Take(),
            c.painted ? std::vector<std::string>{"MotorPainter.AdjustGraphics()"}
                      : std::vector<std::string>{});
    }
}

TEST_F(SettingsManagerTest, ControlChoicesLayTheControlsOutAgainOnlyWhenTheyChange)
{
    SettingsManager* manager = Ready();
    // Steering is Tilt at the start of this test, so the first call repeats the current value and
    // must leave the probe switched off.
    tilt->SetActive(false);
    manager->OnSteeringValueChanged(static_cast<int32_t>(SteeringType::Tilt));
    EXPECT_FALSE(tilt->activeSelf()) << "the current steering type again lays nothing out";
    // Going over to Buttons makes the following return to Tilt a real change, which lays the
    // controls out and activates the probe.
    manager->OnSteeringValueChanged(static_cast<int32_t>(SteeringType::Buttons));
    EXPECT_EQ(ControllerStates::steeringType, SteeringType::Buttons);
    manager->OnSteeringValueChanged(static_cast<int32_t>(SteeringType::Tilt));
    EXPECT_TRUE(tilt->activeSelf());

    // The steering type remains Tilt from here on, so a layout caused by any other handler
    // activates the probe as well.
    tilt->SetActive(false);
    manager->OnThrottleValueChanged(static_cast<int32_t>(ThrottleType::Manual));
    EXPECT_FALSE(tilt->activeSelf());
    manager->OnThrottleValueChanged(static_cast<int32_t>(ThrottleType::Auto));
    EXPECT_EQ(ControllerStates::throttleType, ThrottleType::Auto);
    EXPECT_TRUE(tilt->activeSelf());

    // Inverting in the menu stores and clicks only; in a race it lays the controls out too.
    tilt->SetActive(false);
    manager->OnCbInvertControlsValueChanged(true, false);
    EXPECT_TRUE(ControllerStates::invertControls);
    EXPECT_FALSE(tilt->activeSelf());
    // The steering and throttle changes above have added nothing to this count; the single click
    // belongs to the invert toggle.
    EXPECT_EQ(Clicks(), 1);
    manager->OnCbInvertControlsValueChanged(false, true);
    EXPECT_TRUE(tilt->activeSelf());
}

TEST_F(SettingsManagerTest, GearAndInvertInARunningRaceReactivateTheButtonsButInTheMenuOnlyStore)
{
    SettingsManager* manager = Ready();
    // The gameplay screen has to be open for the handlers to find its buttons; the Take below then
    // removes the line this leaves in the record.
    GameScreens::Open<IGameplayUI>();
    screens->Take();
    struct Case {
        const char* what;
        bool isIngame;
        GameState state;
        bool reactivated;
    };
    // Reactivation needs both conditions at once, a call from within the race and a race that is
    // running. The second and third cases each take one of them away.
    const std::vector<Case> cases{
        {"pause screen, running race", true, GameState::Running, true},
        {"menu", false, GameState::Running, false},
        {"race over", true, GameState::Finished, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameStateManager::gameState = c.state;
        // Starting from Manual makes the first gear call below an unchanged value and the second
        // one a real change.
        ControllerStates::gearType = GearType::Manual;
        manager->OnGearValueChanged(static_cast<int32_t>(GearType::Manual), c.isIngame);
        EXPECT_EQ(ControllerStates::gearType, GearType::Manual);
        manager->OnGearValueChanged(static_cast<int32_t>(GearType::Auto), c.isIngame);
        EXPECT_EQ(ControllerStates::gearType, GearType::Auto);
        manager->OnCbInvertControlsValueChanged(true, c.isIngame);
        const std::vector<std::string> calls = screens->Take();
        // The unchanged gear, the changed gear and the invert toggle add one call each, which
        // makes 3; when a condition is missing, the record stays empty.
        EXPECT_EQ(calls.size(), c.reactivated ? 3u : 0u) << "even an unchanged gear value reactivates";
        if (c.reactivated) {
            EXPECT_THAT(calls, Contains(::testing::HasSubstr("ActivateButtons")));
        }
    }
}

TEST_F(SettingsManagerTest, AChoiceOutsideItsListIsRefusedWithALogLine)
{
    SettingsManager* manager = Ready();
    Globals::graphicsQuality = GraphicsQuality::High;
    // Graphics choices run from 0 to 2, so 3 and -1 are the nearest values outside at either end.
    manager->OnGraphicsValueChanged(3, false);
    manager->OnGraphicsValueChanged(-1, false);
    manager->OnSteeringValueChanged(4);
    manager->OnThrottleValueChanged(2);
    manager->OnGearValueChanged(7, false);
    EXPECT_EQ(Globals::graphicsQuality, GraphicsQuality::High);
    EXPECT_EQ(ControllerStates::steeringType, SteeringType::Tilt);
    EXPECT_EQ(ControllerStates::throttleType, ThrottleType::Manual);
    EXPECT_EQ(ControllerStates::gearType, GearType::Auto);
    EXPECT_TRUE(log().Contains("SettingsManager: 3 is not a graphics choice; ignored"));
    EXPECT_TRUE(log().Contains("SettingsManager: 7 is not a gear choice; ignored"));
    // Five refused calls leave five lines: two for graphics and one each for steering, throttle
    // and gear.
    EXPECT_EQ(log().Count("is not a"), 5);
}

TEST_F(SettingsManagerTest, SavingWritesTheSettingsAndControlsAndFlushesThemToDisk)
{
    SettingsManager* manager = SettingsManager::Instance();
    Globals::graphicsQuality = GraphicsQuality::Low;
    ControllerStates::steeringType = SteeringType::Handlebar;
    ControllerStates::sensitivity = 0.25f;
    audio->SetMusicMute(true);
    manager->SaveDataSettingManager(); // saving needs no first step
    Restart();
    // The fallbacks passed to these loads differ from the saved values, for example 1 against the
    // stored 2 for Low. A key that had not reached the disk before the Restart would therefore
    // fail the check.
    EXPECT_EQ(SaveHelper::LoadInt("graphics", 1), 2);
    EXPECT_EQ(SaveHelper::LoadInt("steeringType", 0), 2);
    EXPECT_FLOAT_EQ(SaveHelper::LoadFloat("sensitivity", 0.5f), 0.25f);
    EXPECT_TRUE(SaveHelper::LoadBool("musicMute", false));
}

} // namespace
