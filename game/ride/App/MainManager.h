#pragma once
// The application-wide manager that moves the player between the menu and the race scenes: created
// on first use and kept across scene loads for the whole run. When it is created it switches the
// stored files' encryption on, loads every stored setting and statistic, applies the sound switches
// and fills the player data's level-gate tables. Every frame it measures the real frame time, for
// code that runs while the game is paused (SmartRealTime).
//
// Its three transitions (back to the menu, on to the campaign level selection, into a race) stop
// the music, hide every screen, optionally run the loading screen, load the scene and start the
// fitting music. A transition that runs the loading screen lasts until the loading screen has
// completed; a transition asked for while one lasts is ignored (one warning line), so a double tap
// never loads two scenes or stacks two musics. Main thread only.

#include "game/ride/Data/GameTypes.h"

#include "framework/Core/Patterns/SingletonGlobal.h"

#include "engine/core/action.h"

#include <optional>
#include <string_view>

class MainManager : public Zarvo::SingletonGlobal<MainManager> {
public:
    // The menu scene the home transitions load.
    static constexpr std::string_view kMenuScene = "_MENU";
    // Seconds of the loading screen per transition.
    static constexpr float kMenuLoadingTime = 1.0f;
    static constexpr float kCampaignLoadingTime = 0.55f;
    static constexpr float kRaceLoadingTime = 2.0f;

    MainManager() = default;
    MainManager(const MainManager&) = default;
    ~MainManager() override = default;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The frame's scaled delta time while the game is not paused; while it is paused the real time
    // between the last two frames, at most 0.1 s.
    static float SmartRealTime();

    // Back to the menu: time scale 1, every screen hidden, the music stopped and the transition
    // sound played; with `isLoadScene` the loading screen loads the menu scene, then opens the mode
    // selection (`onSelectMode` true), the main menu (false) or neither (no value), and starts the
    // menu music.
    void OnMenu(bool isLoadScene, std::optional<bool> onSelectMode = std::nullopt);
    // Back to the menu on the campaign level selection.
    void OnNextLevelCampaign();
    // Into the race of the current selection: garage panels closed, the selected bike, its
    // upgrades and the statistics stored and flushed, the music stopped, every screen hidden; then
    // the race scene is loaded through the loading screen (`isLoading`) or at once, and one of the
    // two race musics starts.
    void OnStartIngame(bool isLoading, EModeGame modeGame);
    void StartFirsGame() { }

    // A transition is waiting for its loading screen to complete.
    bool isTransitioning() const { return isTransitioning_; }

    // Real seconds between the last two frames.
    static inline float realtime = 0.0f;
    // Real time since start-up at the previous frame.
    float lastRealTime = 0.0f;

private:
    // False (with a warning line) while a transition lasts.
    bool BeginTransition(std::string_view name);
    // Runs the loading screen with the two steps; when it cannot open, runs both at once. The
    // transition lasts until `onCompleted` has run.
    void RunLoading(EModeGame modeGame, engine::Action<> callback, engine::Action<> onCompleted, float time);
    void EndTransition() { isTransitioning_ = false; }
    static void StopMusicAndHideScreens();
    static void PlayMenuMusic();
    static void PlayRaceMusic();

    bool isTransitioning_ = false;
};
