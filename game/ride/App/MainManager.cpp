/*
 * Moves the player between menu and race, and sets up settings, sound switches and unlock tables
 * when the manager wakes. A transition first asks BeginTransition for permission, then clears the
 * screens and music, and hands its scene load and its follow-up to RunLoading as two callbacks.
 * RunLoading holds the transition flag until the loading screen reports completion. The race
 * screens reach the same methods through the installed RaceAppFlow, and Update feeds the real
 * frame time that SmartRealTime returns during a pause.
 */
#include "game/ride/App/MainManager.h"

#include "game/ride/Data/Globals.h"
#include "game/ride/Hud/RaceAppFlow.h"
#include "game/ride/Motor/MenuGlobals.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Save/SaveManager.h"
#include "game/ride/Screens/GameScreens.h"
#include "game/ride/Utility/Utility.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/Sound/SoundManager.h"
#include "framework/Core/Sound/SoundSetup.h"
#include "framework/Core/Storage/StorageManager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr int32_t kSleepTimeoutSeconds = 180;
constexpr float kPausedFrameCap = 0.1f;

void PlaySound(std::string_view id, bool loop = false, std::optional<Zarvo::VolumeFade> fade = std::nullopt)
{
    Zarvo::SoundManager* sound = Zarvo::Main::Sound();
    // Without a sound manager the request is dropped silently, so callers need no check of their
    // own.
    if (sound == nullptr) {
        return;
    }
    Zarvo::SoundSetup setup;
    setup.id = std::string(id);
    setup.loop = loop;
    setup.volumeFade = fade;
    sound->PlayID(setup);
}

// The race screens' ways out, taken by the app flow's manager (made again when it was destroyed).
class MainManagerFlow final : public RaceAppFlow {
public:
    void OnMenu(bool isLoadScene, std::optional<bool> onSelectMode) override
    {
        MainManager::Instance()->OnMenu(isLoadScene, onSelectMode);
    }
    void OnStartIngame(bool isLoading, EModeGame modeGame) override
    {
        MainManager::Instance()->OnStartIngame(isLoading, modeGame);
    }
    void OnNextLevelCampaign() override { MainManager::Instance()->OnNextLevelCampaign(); }
};

} // namespace

void MainManager::Awake()
{
    // The race screens leave the race through this manager; a flow already installed is kept.
    if (RaceAppFlow::Current() == nullptr) {
        RaceAppFlow::Install(std::make_unique<MainManagerFlow>());
    }
    // Kept across scene loads, also when placed in a scene rather than made through Instance.
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // Encryption is switched on before InitializeSettings, so that the stored settings are loaded
    // with it in force.
    if (Zarvo::StorageManager* storage = Zarvo::Main::Storage()) {
        storage->isEncrypt = true;
    }
    Globals::InitializeSettings();
    if (Zarvo::SoundManager* sound = Zarvo::Main::Sound()) {
        sound->SetParentGroup(sound->transform(), false);
        // These switches read the settings loaded just above; applied earlier, they would miss the
        // player's stored choice.
        sound->IsEnableSoundSFX = GameData::IsSoundSFX();
        sound->IsEnableMusic = GameData::IsSoundMusic();
    }
    // Without this starting point the first Update would measure the whole time since start-up as
    // one frame.
    lastRealTime = engine::Time::realtimeSinceStartup();
    realtime = 0.0f;
    // The tables are written anew on each Awake, replacing values set before it. The two mode
    // tables have six entries and the two theme tables four, so a new mode or theme needs an entry
    // in both of its tables.
    GameData::levelsUnlockMode = {0, 3, 5, 15, 3, 15};
    GameData::modeOder = {0, 5, 4, 1, 2, 3};
    GameData::levelUnlockTheme = {0, 7, 10, 15};
    GameData::bonusTheme = {0, 15, 20, 50};
}

void MainManager::Start()
{
    engine::Screen::SetSleepTimeout(kSleepTimeoutSeconds);
}

void MainManager::Update()
{
    const float now = engine::Time::realtimeSinceStartup();
    // The real clock ignores the time scale, so this interval keeps its length while the game is
    // paused.
    realtime = now - lastRealTime;
    lastRealTime = now;
}

float MainManager::SmartRealTime()
{
    if (!Utility::IsGamePaused()) {
        return engine::Time::deltaTime();
    }
    // The cap keeps a long stall from arriving as one jump: a 2 s hitch counts as 0.1 s, while a
    // 0.016 s frame passes unchanged.
    return std::min(realtime, kPausedFrameCap);
}

bool MainManager::BeginTransition(std::string_view name)
{
    // This is just a test; RunLoading is what raises the flag. A transition that skips the loading
    // screen leaves it clear and does not block the next one.
    if (isTransitioning_) {
        engine::Debug::LogWarning(
            "MainManager: " + std::string(name) + " ignored, the loading of an earlier transition runs");
        return false;
    }
    return true;
}

void MainManager::StopMusicAndHideScreens()
{
    GameScreens::HideAll();
    if (Zarvo::SoundManager* sound = Zarvo::Main::Sound()) {
        sound->Stop(Zarvo::SoundType::MUSIC);
    }
}

void MainManager::RunLoading(
    EModeGame modeGame, engine::Action<> callback, engine::Action<> onCompleted, float time)
{
    isTransitioning_ = true;
    // The loading screen may complete after this manager is gone, so the callback holds a Ref and
    // checks it instead of using a bare this. The follow-up step runs either way.
    engine::Ref<MainManager> self = this;
    engine::Action<> completed([self, onCompleted] {
        if (MainManager* manager = self.get()) {
            // The flag drops before the follow-up runs, so that step may itself begin a new
            // transition.
            manager->EndTransition();
        }
        onCompleted();
    });
    if (ILoadingUI* loading = GameScreens::Open<ILoadingUI>()) {
        loading->Loading(modeGame, std::move(callback), std::move(completed), time);
        // From here the loading screen owns both callbacks; falling through would run moved-from
        // actions.
        return;
    }
    // No loading screen (a build without screens): the scene change and what follows happen now.
    engine::Time::SetTimeScale(1.0f);
    // The scene load comes first because the follow-up opens screens and starts music meant for
    // the new scene.
    callback();
    completed();
}

void MainManager::PlayMenuMusic()
{
    PlaySound("music_main_1", true, Zarvo::VolumeFade(0.0f, 0.5f, 3.0f));
}

void MainManager::PlayRaceMusic()
{
    // The integer range leaves out its upper bound, so 0 and 1 are equally likely and so are the
    // two tracks.
    PlaySound(engine::Random::Range(0, 2) == 0 ? "music_gameplay_1" : "music_gameplay_2", true);
}

void MainManager::OnMenu(bool isLoadScene, std::optional<bool> onSelectMode)
{
    if (!BeginTransition("OnMenu")) {
        return;
    }
    // A race left while paused would otherwise carry its stopped time into the menu.
    engine::Time::SetTimeScale(1.0f);
    StopMusicAndHideScreens();
    PlaySound("ui_transition_slide");
    // Without a scene load the method ends here: no music starts, onSelectMode goes unused and the
    // transition flag stays clear.
    if (!isLoadScene) {
        return;
    }
    // onSelectMode is captured by value, since the follow-up can run long after OnMenu has
    // returned.
    RunLoading(EModeGame::None, engine::Action<>([] { Utility::LoadScene(kMenuScene); }),
        engine::Action<>([onSelectMode] {
            if (onSelectMode.has_value()) {
                if (*onSelectMode) {
                    GameScreens::Open<ISelectModeUI>();
                } else {
                    GameScreens::Open<IMenuMainUI>();
                }
            }
            PlayMenuMusic();
        }),
        kMenuLoadingTime);
}

void MainManager::OnNextLevelCampaign()
{
    if (!BeginTransition("OnNextLevelCampaign")) {
        return;
    }
    engine::Time::SetTimeScale(1.0f);
    StopMusicAndHideScreens();
    PlaySound("ui_transition_slide");
    RunLoading(EModeGame::None, engine::Action<>([] { Utility::LoadScene(kMenuScene); }),
        engine::Action<>([] {
            GameScreens::Open<ISelectLevelCampaignUI>();
            PlayMenuMusic();
        }),
        kCampaignLoadingTime);
}

void MainManager::OnStartIngame(bool isLoading, EModeGame modeGame)
{
    // The guard stands before the saves, so an ignored second tap writes nothing.
    if (!BeginTransition("OnStartIngame")) {
        return;
    }
    MenuGlobals::isPaintActive = false;
    MenuGlobals::isUpgradeActive = false;
    MenuGlobals::isGlovesActive = false;
    SaveManager::SaveSelectedMotorIndex();
    SaveManager::SaveCurrentMotorStats();
    SaveManager::SavePlayerStats();
    // The flush comes last, after the selected bike, its stats and the player statistics have been
    // stored, so that it includes them.
    SaveManager::SaveAllGameData();
    StopMusicAndHideScreens();
    if (isLoading) {
        RunLoading(modeGame, engine::Action<>([] { Utility::StartGame(); }),
            engine::Action<>([] { PlayRaceMusic(); }), kRaceLoadingTime);
        return;
    }
    // The direct path has no loading screen to wait for, so it starts the music right after asking
    // for the race.
    Utility::StartGame();
    PlayRaceMusic();
}
