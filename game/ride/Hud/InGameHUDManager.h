#pragma once
// Connects the race rules with the in-race screen: one per race scene. It opens the in-race
// screen, runs the countdown that starts and resumes the race, feeds the screen every physics
// step (score, distance, speed, speed needle, wheelie gauge, score-boost banner, the time trial's
// clock and its ticking sound), animates the floating near-miss labels and handles the pause and
// crash overlays. It also owns the end of a run: respawn, the revive offer, and the result with its
// money, experience, level-up, best scores, lifetime statistics and result screen
// (InGameHUDManagerResults.cpp). Main thread only.

#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Data/GameTypes.h"

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/routine.h"
#include "framework/Core/Patterns/SingletonScene.h"

#include <array>
#include <cstdint>
#include <string>

class CameraMover;

namespace engine {
class ParticleSystem;
class UIRichText;
} // namespace engine

class InGameHUDManager : public Zarvo::SingletonScene<InGameHUDManager> {
public:
    InGameHUDManager() = default;
    InGameHUDManager(const InGameHUDManager&) = default;
    ~InGameHUDManager() override = default;

    // The HUD manager of the running race scene, or nullptr; never creates one.
    static InGameHUDManager* Current();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // The race manager's bike, and the camera component it carries.
    ::MotorMover* MotorMover() const;
    ::CameraMover* CameraMover() const;

    void OpenMainMenu();
    void ActiveUIIngame() { OpenMainMenu(); }
    void StartCountdownAndRun(bool isTut, bool isFirstStart);
    // The countdown has ended: the race runs.
    void StartGame();
    void AnimateCloseCall(engine::Color ccColor, const std::string& ccText, CloseCallLocation ccl,
        bool startAtBottom, bool hasSecondsText);
    // The lightning flash: the in-race screen's white image over a brief rise of the scene's
    // ambient light. The race effects start the routine itself at each lightning.
    void AnimateThunder();
    engine::Routine AnimateThunderInner();
    void StartCrashEffect();
    void OnPauseButtonClicked();
    void OnContinueButtonClicked();
    // The ways out of the race through the app flow.
    void OnHomeButtonClicked(bool selectMode);
    void OnRestartButtonClicked();
    void OnNextGameButtonClicked();
    void OnNextMissionButtonClicked();
    void OnGearUpButtonClicked();
    void OnGearDownButtonClicked();
    void CancelTutHighSpeed() { CancelTutorials(); }
    void CancelTutOvertake() { CancelTutorials(); }

    // The end of a run: a crash, the time trial's time-up or the endless idle rule ask for it; the
    // game-over routine respawns the bike, offers a revive or shows the result.
    void HandleGameOver();
    // Computes, credits and shows the result of the run, once per race.
    void ShowGameOverScreen();
    // The revive offer's advert was watched, or the offer was declined.
    void OnContinueYesClicked();
    void OnContinueNoClicked();

    engine::Color wheelieNormalColor{1.0f, 0.9455225f, 0.2547169f, 1.0f};
    engine::Color wheelieChargingColor{1.0f, 1.0f, 1.0f, 1.0f};
    ::MotorMover::WheelieState oldWheelieState = ::MotorMover::WheelieState::Charging;
    bool settingsInitialized = false;
    bool blinkMotorAfterCountdown = false;
    // The bike's camera component, when it carries one.
    engine::Ref<::CameraMover> cameraMover;
    int32_t curCloseCallTextNo = 0;
    ScoreBoostState oldScoreBoostState = ScoreBoostState::None;
    engine::Color textOrangeColor{1.0f, 0.702f, 0.0f, 1.0f};
    engine::Color textGreenColor{0.2353f, 1.0f, 0.0f, 1.0f};
    engine::Color textWheelieColor{1.0f, 0.5882f, 1.0f, 1.0f};
    bool isTimerAtCriticValue = false;
    bool oldIsTimerAtCriticValue = false;
    bool isPanelPauseActive = false;
    bool isPanelGameOverActive = false;
    std::string extentionStr = "_Android";
    // Celebration particles switched on at the result (the scene's sparkle).
    engine::Ref<engine::ParticleSystem> sparkles;

    // Gold per kilometre, near miss, second fast and second in the opposite lane (scene-settable).
    float moneyEarnedPerMiles = 75.0f;
    float moneyEarnedPerOvetake = 10.0f;
    float moneyEarnedPerSpeed = 5.0f;
    float moneyEarnedPerOpposite = 8.5f;
    bool isGameOverAvailable = true;
    int32_t handleGameOverCount = 0;
    bool isHandlingGameOver = false;
    // Revive offers made in this race.
    int32_t countRevive = 0;
    int32_t targetGameOverDistanceMoney = 0;
    int32_t targetGameOverOvertakeMoney = 0;
    int32_t targetGameOverHighSpeedMoney = 0;
    int32_t targetGameOverOppositeMoney = 0;
    int32_t targetGameOverTotalMoney = 0;
    bool hasEveningBonusMoney = false;
    bool hasNightBonusMoney = false;
    int32_t targetGameOverTotalMoneyWithEvening = 0;
    int32_t targetGameOverTotalMoneyWithNight = 0;
    // Gold credited in endless and time-trial results.
    int32_t targetGameOverTotalMoneyFinal = 0;
    int32_t levelBefore = 0;
    int32_t expBefore = 0;
    int32_t expToNextLevel = 0;
    bool isLevelUp = false;
    int32_t expAnimateTo = 0;
    int32_t levelAfter = 0;
    int32_t expAfter = 0;
    int32_t expToNextNextLevel = 0;

    // The clock tick's volume while the time trial's clock is critical: silent under the pause
    // panel, else min(1, (1 - timeLeft / 10) × 2).
    static float ClockTickVolume(float timeLeft, bool paused);

    // The experience a run's score gives: twice the score in versus races, three times elsewhere,
    // plus 100000 while fewer than three results have been shown (`countBackHome` counts this one).
    static int32_t ExpGained(int32_t score, bool versus, int32_t countBackHome);
    // The share of the versus level's gold for a place: 100 % for the winner, 10 % less per place,
    // at least 10 %; rounded to the nearest, halves to even.
    static int32_t VersusGold(int32_t reward, int32_t place);

private:
    void CancelTutorials();
    engine::Routine HandleGameOverInner();
    void ShowContinuePopup();
    engine::Routine OpenReviveLater();
    void ContinueGame();
    void ComputeMoney();
    void ComputeExperience(int32_t score);
    void ShowResultOfMode(int32_t score);
    void ShowCareerResult();
    void OpenCareerWin();
    void ShowDualResult(int32_t score);
    void ShowPoliceResult();
    void RunWinFlow();
    void OpenWinScreen();
    // Credits gold won on a result screen, counts it in the lifetime gold, and stores and flushes
    // the player's data.
    static void CreditGold(int32_t amount);
    static void SavePlayer();
    // The experience line of a result without a level-up.
    void LogExperience() const;

    // The lightning flash: its ambient light from before it, and what it set last, so that a
    // change from elsewhere (the tunnel's fade) is taken as the new base. A flash started over
    // another takes over its base; `thunderRun_` tells the older one to stop.
    void TakeAmbientChange(engine::Color& flash);
    void SetFlashAmbient(const engine::Color& flash);
    void EndFlash();
    bool thunderActive_ = false;
    engine::Color thunderBase_;
    engine::Color thunderWritten_;
    uint32_t thunderRun_ = 0;

    // The run's values kept for the screens that open later: the shown distance, the score and
    // the experience gained.
    float shownDistance_ = 0.0f;
    int32_t resultScore_ = 0;
    int32_t expGained_ = 0;

    void FeedTimeTrial(float timeLeft, bool running);
    engine::Routine MoveCloseCall(engine::UIRichText* label);
    // The rise of each floating label and of each seconds label; a label used again stops its
    // earlier rise, whose old goal would otherwise take the new text out of view.
    std::array<engine::RoutineHandle, 5> closeCallRises_{};
    std::array<engine::RoutineHandle, 5> secondsRises_{};
};
