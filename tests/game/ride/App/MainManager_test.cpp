/*
 * Drives the ride game's main manager through its transitions and checks them from outside, by the
 * recorded screen calls, the sounds that play and the active scene. With a loading screen a
 * transition has three steps. The manager's call records HideAll, the opening of LoadingUI and its
 * Loading call; running "LoadingUI.callback" and a frame changes the scene; running
 * "LoadingUI.onCompleted" opens the last screen, starts the music and ends the transition. The
 * tests play the loading screen's part by running those two actions in that order. Take() hands
 * over the recording and empties it, so each check sees only the calls since the one before.
 */
#include "game/ride/App/MainManager.h"

#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Hud/RaceAppFlow.h"
#include "game/ride/Motor/MenuGlobals.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Save/SaveConstants.h"
#include "tests/game/support/RecordingGameScreens.h"
#include "tests/game/support/RideTest.h"

#include "framework/Core/Main/ConfigInit.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Main/ModuleType.h"
#include "framework/Core/Sound/ListSoundSO.h"
#include "framework/Core/Sound/SoundManager.h"
#include "framework/Core/Storage/StorageManager.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/generators.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/io/data_folder.h"
#include "engine/io/preferences.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lanesplit::testing::RecordingGameScreens;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The constructor builds only the framework's root. The manager is made later by Create(), so that
// a test can store settings first and see them read on creation.
class MainManagerTest : public lanesplit::testing::RideTest {
protected:
    MainManagerTest()
    {
        // Empty builders are enough, since the tests compare nothing of these scenes but the name
        // of the active one.
        for (const char* name : {"_MENU", "CityMapDay", "SnowMapNight"}) {
            engine::SceneManager::AddToBuild(name, [](engine::Scene&) {});
        }
        // The framework's root with its storage and its sound module over the four sounds used.
        Zarvo::Main::SGameFrameworkComponents().Clear();
        auto table = std::make_shared<Zarvo::ListSoundSO>();
        for (const auto& [id, type] : {std::pair{"ui_transition_slide", Zarvo::SoundType::SFX},
                 std::pair{"music_main_1", Zarvo::SoundType::MUSIC},
                 std::pair{"music_gameplay_1", Zarvo::SoundType::MUSIC},
                 std::pair{"music_gameplay_2", Zarvo::SoundType::MUSIC}}) {
            Zarvo::SoundData row;
            // Play() is called with this id and Sounds() reports it, so the expectations must
            // spell it the same way.
            row.id = id;
            row.audioClip = engine::MakeTone(id, 440.0f, 30.0f, engine::Waveform::Sine, 0.1f);
            row.type = type;
            table->_listSoundInfos.push_back(row);
        }
        Zarvo::testing::RootSetup setup;
        setup.modules = Zarvo::ModuleType::PoolManager | Zarvo::ModuleType::SoundManager
            | Zarvo::ModuleType::StorageManager;
        // The table has to be in the config before MakeRoot() gets the setup.
        setup.configInit->data.listSoundSo = table;
        // Kept across the scene loads, as the game's root is.
        engine::SceneManager::DontDestroyOnLoad(Zarvo::testing::MakeRoot(setup)->gameObject());
    }

    // The recorder is installed after the manager's first frame, so nothing from its start-up is
    // in the recording and the first Take() begins with the call under test.
    MainManager* Create()
    {
        MainManager* manager = MainManager::Instance();
        Frame();
        screens_ = &RecordingGameScreens::Install();
        return manager;
    }

    // The module's sounds: id, and " loop" for a looping one.
    static std::vector<std::string> Sounds()
    {
        std::vector<std::string> sounds;
        for (const auto& playing : Zarvo::Main::Sound()->GetListSoundPlayings()) {
            // An entry can have lost its source or have stopped; both are skipped, so the list
            // holds what plays now, in the module's order.
            if (playing->AudioSource && playing->AudioSource->isPlaying()) {
                sounds.push_back(playing->SoundData.id + (playing->AudioSource->loop() ? " loop" : ""));
            }
        }
        return sounds;
    }
    // Gives an empty name when no scene is active, so a comparison fails instead of reading
    // through null.
    static std::string ActiveScene()
    {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene != nullptr ? scene->name() : "";
    }
    // Reads the file on disk, not the values in memory, and so shows whether a flush took place. A
    // file that can't be opened gives an empty text.
    static std::string PrefsFile()
    {
        std::ifstream in(engine::io::DataFolder() / "prefs.json");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Null until Create() has run; a test that doesn't call it must not use this.
    RecordingGameScreens* screens_ = nullptr;
};

// The two switches are stored before the manager exists and with opposite values, so a manager
// that ignored or swapped them would fail.
TEST_F(MainManagerTest, CreationLoadsTheSettingsAppliesTheSoundSwitchesAndFillsTheGateTables)
{
    GameData::SetIsSoundMusic(false);
    GameData::SetIsSoundSFX(true);
    MainManager* manager = Create();

    // ElementsAre compares size and order too, so a table filled twice would fail.
    EXPECT_THAT(GameData::levelsUnlockMode, ElementsAre(0, 3, 5, 15, 3, 15));
    EXPECT_THAT(GameData::modeOder, ElementsAre(0, 5, 4, 1, 2, 3));
    EXPECT_THAT(GameData::levelUnlockTheme, ElementsAre(0, 7, 10, 15));
    EXPECT_THAT(GameData::bonusTheme, ElementsAre(0, 15, 20, 50));
    EXPECT_TRUE(Zarvo::Main::Storage()->isEncrypt);
    EXPECT_FALSE(Zarvo::Main::Sound()->IsEnableMusic);
    EXPECT_TRUE(Zarvo::Main::Sound()->IsEnableSoundSFX);
    EXPECT_EQ(engine::Screen::sleepTimeout(), 180);

    // One manager for the whole run, across scene loads.
    engine::SceneManager::LoadScene("CityMapDay");
    Frame();
    EXPECT_EQ(ActiveScene(), "CityMapDay");
    EXPECT_EQ(MainManager::Instance(), manager);
}

// Here the manager is a component placed by hand and not made through Instance(), so it has to
// keep its own object. The check relies on the reference turning false once the component is
// destroyed with its scene.
TEST_F(MainManagerTest, AManagerPlacedInASceneKeepsItsObjectAcrossSceneLoads)
{
    const engine::Ref<MainManager> placed
        = engine::GameObject::Create("MainManager")->AddComponent<MainManager>();
    Frame();
    engine::SceneManager::LoadScene("CityMapDay");
    Frame();
    EXPECT_EQ(ActiveScene(), "CityMapDay");
    EXPECT_TRUE(placed);
}

// A scale of 1e-7 counts as a pause just as 0 does: a frame of 0.5 s gives the cap of 0.1 and not
// 0.00000005. At a scale of 0.5 the game runs, and 0.02 s become 0.01. A paused frame of 0.05 s is
// under the cap and passes unchanged.
TEST_F(MainManagerTest, SmartRealTimeIsTheScaledFrameTimeOrWhilePausedTheCappedRealFrameTime)
{
    Create();
    struct Case {
        float timeScale;
        double frame;
        float expected;
    };
    for (const Case& c : {Case{1.0f, 0.02, 0.02f}, Case{0.5f, 0.02, 0.01f}, Case{1e-7f, 0.5, 0.1f},
             Case{0.0f, 0.05, 0.05f}, Case{0.0f, 0.5, 0.1f}}) {
        engine::Time::SetTimeScale(c.timeScale);
        // Run twice, so the frame that is measured follows one with the same scale and length and
        // not one of the previous case.
        Frame(c.frame);
        Frame(c.frame);
        EXPECT_NEAR(MainManager::SmartRealTime(), c.expected, 1e-5f) << c.timeScale << " " << c.frame;
    }
    // This value has no cap: the last case's frame stays 0.5 here while SmartRealTime() gave 0.1.
    EXPECT_NEAR(MainManager::realtime, 0.5f, 1e-5f);
}

TEST_F(MainManagerTest, MenuWithoutLoadingOnlyHidesStopsTheMusicAndPlaysTheTransitionSound)
{
    MainManager* manager = Create();
    // Started first, so that its absence from Sounds() below proves that OnMenu() stopped it.
    Zarvo::Main::Sound()->Play("music_gameplay_1", std::nullopt, 0.0f, true);
    // Begins at the near-zero scale of a pause; the check for 1 below then proves that OnMenu()
    // sets the time running again.
    engine::Time::SetTimeScale(1e-7f);
    manager->OnMenu(false);
    EXPECT_THAT(screens_->Take(), ElementsAre("HideAll"));
    EXPECT_THAT(Sounds(), ElementsAre("ui_transition_slide"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Frame();
    // Checked after a frame, so a load asked for by mistake would have had the time to show.
    EXPECT_NE(ActiveScene(), "_MENU");
    EXPECT_FALSE(manager->isTransitioning());
}

TEST_F(MainManagerTest, MenuThroughTheLoadingScreenLoadsTheMenuThenOpensTheAskedScreen)
{
    struct Case {
        // Three states: empty opens no screen after the load, true the mode selection, false the
        // main menu.
        std::optional<bool> onSelectMode;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases{
        {std::nullopt, {}}, {true, {"Open SelectModeUI"}}, {false, {"Open MenuMainUI"}}};
    MainManager* manager = Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onSelectMode.has_value() ? (*c.onSelectMode ? "select mode" : "main menu") : "none");
        // Each round starts outside the menu, so "_MENU" as the active scene must come from this
        // round's transition.
        engine::SceneManager::LoadScene("CityMapDay");
        Frame();
        screens_->Take();
        manager->OnMenu(true, c.onSelectMode);
        const std::vector<std::string> started = screens_->Take();
        ASSERT_EQ(started.size(), 3u);
        EXPECT_EQ(started[0], "HideAll");
        EXPECT_EQ(started[1], "Open LoadingUI");
        EXPECT_THAT(started[2], ::testing::StartsWith("LoadingUI.Loading(None,"));
        // Only the start and the end of the call are compared; the text between them is left open.
        EXPECT_THAT(started[2], ::testing::EndsWith(", 1)"));
        EXPECT_TRUE(manager->isTransitioning());

        ASSERT_TRUE(screens_->RunAction("LoadingUI.callback"));
        Frame();
        EXPECT_EQ(ActiveScene(), "_MENU");
        // The scene is there but no screen is opened yet: that waits for onCompleted.
        EXPECT_THAT(screens_->Take(), IsEmpty());
        ASSERT_TRUE(screens_->RunAction("LoadingUI.onCompleted"));
        EXPECT_EQ(screens_->Take(), c.opened);
        // The earlier menu music was stopped by this transition.
        const std::vector<std::string> sounds = Sounds();
        // Transition sounds of earlier rounds may still be playing, so the music is counted
        // instead of comparing the whole list. A count of 2 would mean that the music of the round
        // before was left running.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "music_main_1 loop"), 1);
        EXPECT_EQ(sounds.back(), "music_main_1 loop");
        EXPECT_FALSE(manager->isTransitioning());
    }
}

TEST_F(MainManagerTest, NextCampaignLevelLoadsTheMenuOnTheLevelSelection)
{
    MainManager* manager = Create();
    manager->OnNextLevelCampaign();
    const std::vector<std::string> started = screens_->Take();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_THAT(started[2], ::testing::EndsWith(", 0.55)"));
    screens_->RunAction("LoadingUI.callback");
    Frame();
    EXPECT_EQ(ActiveScene(), "_MENU");
    screens_->RunAction("LoadingUI.onCompleted");
    EXPECT_THAT(screens_->Take(), ElementsAre("Open SelectLevelCampaignUI"));
    EXPECT_THAT(Sounds(), ElementsAre("ui_transition_slide", "music_main_1 loop"));
}

TEST_F(MainManagerTest, StartIngameClosesTheGarageFlushesTheStoreAndLoadsTheRaceScene)
{
    MainManager* manager = Create();
    // All three are set, so the check below fails if even one of them is left on.
    MenuGlobals::isPaintActive = MenuGlobals::isUpgradeActive = MenuGlobals::isGlovesActive = true;
    // Location and time of day together choose the scene: Winter and Night give SnowMapNight.
    GameStateManager::location = Location::Winter;
    GameStateManager::timeOfDay = TimeOfDay::Night;
    Zarvo::Main::Sound()->Play("music_main_1", std::nullopt, 0.0f, true);
    manager->OnStartIngame(true, EModeGame::Endless);

    EXPECT_FALSE(MenuGlobals::isPaintActive || MenuGlobals::isUpgradeActive || MenuGlobals::isGlovesActive);
    // The statistics are on disk before the race starts.
    EXPECT_THAT(PrefsFile(), ::testing::HasSubstr(std::string(SaveConstants::lastSelectedMotorId)));
    const std::vector<std::string> started = screens_->Take();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[0], "HideAll");
    EXPECT_THAT(started[2], ::testing::StartsWith("LoadingUI.Loading(Endless,"));
    EXPECT_THAT(started[2], ::testing::EndsWith(", 2)"));
    // The menu music has stopped and the race music waits for onCompleted, so nothing plays during
    // the loading.
    EXPECT_THAT(Sounds(), IsEmpty());

    screens_->RunAction("LoadingUI.callback");
    Frame();
    EXPECT_EQ(ActiveScene(), "SnowMapNight");
    screens_->RunAction("LoadingUI.onCompleted");
    const std::vector<std::string> sounds = Sounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_THAT(sounds[0], ::testing::AnyOf("music_gameplay_1 loop", "music_gameplay_2 loop"));
}

// With equal chances each track is expected 100 times in 200, with a standard deviation of about
// 7. The bound of 70 lies more than four deviations away, so a fair choice hardly ever fails.
TEST_F(MainManagerTest, TheRaceMusicIsEitherTrackWithEqualChanceAndLoops)
{
    MainManager* manager = Create();
    GameStateManager::location = Location::Highway;
    int first = 0;
    int second = 0;
    for (int i = 0; i < 200; ++i) {
        // Without loading the music starts inside the call, so it can be read without a frame. One
        // sound in each round also shows that the track of the round before was stopped.
        manager->OnStartIngame(false, EModeGame::Endless);
        const std::vector<std::string> sounds = Sounds();
        ASSERT_EQ(sounds.size(), 1u);
        first += sounds[0] == "music_gameplay_1 loop" ? 1 : 0;
        second += sounds[0] == "music_gameplay_2 loop" ? 1 : 0;
    }
    // A full sum means that no round played anything but one of the two looping tracks.
    EXPECT_EQ(first + second, 200);
    EXPECT_GT(first, 70);
    EXPECT_GT(second, 70);
    // Without the loading screen the race scene loads at once.
    EXPECT_THAT(screens_->Take(), ::testing::Each("HideAll"));
    Frame();
    EXPECT_EQ(ActiveScene(), "CityMapDay");
}

TEST_F(MainManagerTest, ATransitionAskedWhileTheLoadingRunsIsIgnored)
{
    MainManager* manager = Create();
    // Left pending on purpose: its loading actions are run only after the four requests below.
    manager->OnStartIngame(true, EModeGame::Endless);
    screens_->Take();
    manager->OnMenu(true, true);
    manager->OnNextLevelCampaign();
    manager->OnStartIngame(true, EModeGame::Police);
    manager->OnMenu(false);
    EXPECT_THAT(screens_->Take(), IsEmpty());
    // One message for each refused request, also for OnMenu(false), which would load nothing
    // itself.
    EXPECT_EQ(log().Count("ignored, the loading of an earlier transition runs"), 4);
    screens_->RunAction("LoadingUI.callback");
    Frame();
    EXPECT_EQ(ActiveScene(), "CityMapDay");
    screens_->RunAction("LoadingUI.onCompleted");
    // Only the race track: the refused menu requests left no transition sound behind.
    EXPECT_EQ(Sounds().size(), 1u);

    // Once it has completed, the next transition runs.
    manager->OnMenu(true, false);
    EXPECT_EQ(screens_->Take().size(), 3u);
}

// A refused loading screen never runs its actions. The manager therefore finishes inside the call;
// if it waited, the transition would stay open and later requests would be ignored.
TEST_F(MainManagerTest, WithoutALoadingScreenTheSceneChangesAtOnce)
{
    MainManager* manager = Create();
    screens_->Refuse(RideScreen::LoadingUI);
    manager->OnMenu(true, true);
    EXPECT_FALSE(manager->isTransitioning());
    EXPECT_THAT(screens_->Take(), ElementsAre("HideAll", "Open LoadingUI refused", "Open SelectModeUI"));
    Frame();
    EXPECT_EQ(ActiveScene(), "_MENU");
}

TEST_F(MainManagerTest, TheRaceScreensButtonsLeaveTheRaceThroughThisManager)
{
    MainManager* manager = Create();
    // The HUD is never handed the manager; the test first makes sure that a race flow is in place
    // once the manager exists.
    ASSERT_NE(RaceAppFlow::Current(), nullptr);
    GameStateManager::location = Location::Winter;
    GameStateManager::timeOfDay = TimeOfDay::Night;
    struct Case {
        const char* name;
        // Lets the three clicks without arguments share one loop; the home button takes an
        // argument and is pressed after it.
        void (InGameHUDManager::*click)();
        const char* loading;
        const char* scene;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases{
        {"next mission", &InGameHUDManager::OnNextMissionButtonClicked, ", 0.55)", "_MENU",
            {"Open SelectLevelCampaignUI"}},
        {"restart", &InGameHUDManager::OnRestartButtonClicked, ", 2)", "SnowMapNight", {}},
        {"next game", &InGameHUDManager::OnNextGameButtonClicked, ", 2)", "SnowMapNight", {}},
    };
    // The buttons of a HUD that never woke: only the way out is pressed.
    const auto hud = [] {
        engine::GameObject* object = engine::GameObject::Create("InGameHUDManager");
        // Done before the component is added; in the other order the HUD would wake.
        object->SetActive(false);
        return object->AddComponent<InGameHUDManager>();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (hud()->*c.click)();
        const std::vector<std::string> started = screens_->Take();
        ASSERT_EQ(started.size(), 3u);
        EXPECT_THAT(started[2], ::testing::EndsWith(c.loading));
        ASSERT_TRUE(screens_->RunAction("LoadingUI.callback"));
        Frame();
        EXPECT_EQ(ActiveScene(), c.scene);
        ASSERT_TRUE(screens_->RunAction("LoadingUI.onCompleted"));
        EXPECT_EQ(screens_->Take(), c.opened);
        // Also needed by the next case, whose press would be ignored during an open transition.
        EXPECT_FALSE(manager->isTransitioning());
    }
    hud()->OnHomeButtonClicked(true);
    ASSERT_TRUE(screens_->RunAction("LoadingUI.callback"));
    Frame();
    EXPECT_EQ(ActiveScene(), "_MENU");
    ASSERT_TRUE(screens_->RunAction("LoadingUI.onCompleted"));
    // Nothing was taken since the click, so the loading entries are still in front and only the
    // last one is compared.
    EXPECT_EQ(screens_->Take().back(), "Open SelectModeUI");
}

} // namespace
