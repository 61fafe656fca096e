#pragma once
// Connects the race rules with the in-race screen: one per race scene. It opens the in-race
// screen, runs the countdown that starts and resumes the race, feeds the screen every physics
// step (score, distance, speed, speed needle, wheelie gauge, score-boost banner, the time trial's
// clock and its ticking sound), animates the floating near-miss labels and handles the pause and
// crash overlays. Main thread only.

#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Data/GameTypes.h"

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/routine.h"
#include "framework/Core/Patterns/SingletonScene.h"

#include <cstdint>
#include <string>

namespace engine {
class UIRichText;
}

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

    MotorMover* motorMover() const;

    void OpenMainMenu();
    void ActiveUIIngame() { OpenMainMenu(); }
    void StartCountdownAndRun(bool isTut, bool isFirstStart);
    // The countdown has ended: the race runs.
    void StartGame();
    void AnimateCloseCall(engine::Color ccColor, const std::string& ccText, CloseCallLocation ccl,
        bool startAtBottom, bool hasSecondsText);
    void StartCrashEffect();
    void OnPauseButtonClicked();
    void OnContinueButtonClicked();
    void OnGearUpButtonClicked();
    void OnGearDownButtonClicked();
    void CancelTutHighSpeed() { CancelTutorials(); }
    void CancelTutOvertake() { CancelTutorials(); }

    engine::Color wheelieNormalColor{1.0f, 0.9455225f, 0.2547169f, 1.0f};
    engine::Color wheelieChargingColor{1.0f, 1.0f, 1.0f, 1.0f};
    MotorMover::WheelieState oldWheelieState = MotorMover::WheelieState::Charging;
    bool settingsInitialized = false;
    bool blinkMotorAfterCountdown = false;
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

    // The clock tick's volume while the time trial's clock is critical: silent under the pause
    // panel, else min(1, (1 - timeLeft / 10) × 2).
    static float ClockTickVolume(float timeLeft, bool paused);

private:
    void CancelTutorials();
    void FeedTimeTrial(float timeLeft, bool running);
    engine::Routine MoveCloseCall(engine::UIRichText* label);
};
