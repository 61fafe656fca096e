#include "game/ride/Hud/InGameHUDManager.h"

#include "game/ride/Analytics/TrackingData.h"
#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/GlobalGame.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Screens/GameScreens.h"
#include "game/ride/Utility/Utility.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_rich_text.h"

#include <algorithm>

namespace {

IGameplayUI* Gameplay()
{
    return GameScreens::Get<IGameplayUI>();
}

void SetShown(engine::GameObject* object, bool shown)
{
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

} // namespace

InGameHUDManager* InGameHUDManager::Current()
{
    return engine::Object::FindObjectOfType<InGameHUDManager>();
}

MotorMover* InGameHUDManager::motorMover() const
{
    GameManager* race = GameManager::Current();
    return race != nullptr ? race->motorMover() : nullptr;
}

void InGameHUDManager::Awake()
{
    blinkMotorAfterCountdown = false;
    isPanelGameOverActive = false;
}

void InGameHUDManager::Start()
{
    countRevive = 0;
    OpenMainMenu();
}

void InGameHUDManager::OpenMainMenu()
{
    IGameplayUI* gameplay = GameScreens::Open<IGameplayUI>();
    if (gameplay != nullptr) {
        if (GameStateManager::gameMode == GameMode::Career) {
            gameplay->ShowChallengeUI();
        }
        if (IInputMobile* input = gameplay->inputMobile()) {
            input->ActivateButtons(motorMover());
        }
    }
    settingsInitialized = true;
    if (GlobalGame::IsCanStartGame()) {
        StartCountdownAndRun(false, true);
    }
}

void InGameHUDManager::StartCountdownAndRun(bool /*isTut*/, bool /*isFirstStart*/)
{
    // The countdown label's own animation plays the count and calls StartGame at its end.
    if (IGameplayUI* gameplay = Gameplay()) {
        SetShown(gameplay->mainPanel(), false);
        SetShown(gameplay->lblCountdown(), true);
    }
}

void InGameHUDManager::StartGame()
{
    IGameplayUI* gameplay = Gameplay();
    if (gameplay != nullptr) {
        SetShown(gameplay->lblCountdown(), false);
    }
    GameStateManager::gameState = GameState::Running;
    Utility::ResumeGame();
    if (gameplay != nullptr) {
        SetShown(gameplay->mainPanel(), true);
    }
    if (blinkMotorAfterCountdown) {
        if (MotorMover* bike = motorMover()) {
            bike->BlinkMotor();
        }
        blinkMotorAfterCountdown = false;
    }
    GameManager* race = GameManager::Current();
    if (race != nullptr && race->isOnFirstCountdown) {
        race->isOnFirstCountdown = false;
    }
    if (!TrackingData::IngameIsEnded) {
        return; // a revive's countdown: the run is already tracked
    }
    GameData::SetNumStartPlay(GameData::NumStartPlay() + 1);
    GameData::SetLastPlayWin(false);
    const GameMode mode = GameStateManager::gameMode;
    if (mode == GameMode::Endless || mode == GameMode::Relax) {
        GameData::SetLevel(mode, GameData::IsSetModeLevel(mode) ? GameData::GetLevel(mode) + 1 : 0);
    }
    TrackingData::LogLevelStart(mode == GameMode::Career
            ? TrackingData::CampaignLevelIdSelected()
            : TrackingData::GetLevelId(GameData::GetLevel(mode)));
}

float InGameHUDManager::ClockTickVolume(float timeLeft, bool paused)
{
    return paused ? 0.0f : std::min(1.0f, (1.0f - timeLeft / 10.0f) * 2.0f);
}

void InGameHUDManager::FeedTimeTrial(float timeLeft, bool running)
{
    AudioManager* audio = AudioManager::Instance();
    isTimerAtCriticValue = timeLeft < 10.0f && running;
    if (isTimerAtCriticValue != oldIsTimerAtCriticValue) {
        if (isTimerAtCriticValue) {
            audio->PlayClockTick();
        } else {
            audio->StopClockTick();
        }
        oldIsTimerAtCriticValue = isTimerAtCriticValue;
    }
    if (isTimerAtCriticValue) {
        audio->SetClockTickVolume(ClockTickVolume(timeLeft, isPanelPauseActive));
    }
}

void InGameHUDManager::FixedUpdate()
{
    if (!settingsInitialized) {
        return;
    }
    IGameplayUI* gameplay = Gameplay();
    if (gameplay == nullptr) {
        gameplay = GameScreens::Open<IGameplayUI>();
    }
    GameManager* race = GameManager::Current();
    if (gameplay == nullptr || race == nullptr) {
        return;
    }
    const GameMode mode = GameStateManager::gameMode;
    const bool running = GameStateManager::gameState == GameState::Running;
    if (mode == GameMode::Career || mode == GameMode::Dual) {
        gameplay->SetFillDistance(race->distanceInMeters, race->startDistanceToFinish);
    }
    if (mode == GameMode::TimeTrial) {
        FeedTimeTrial(race->timeLeft, running);
        gameplay->SetUpTimeTrial();
    }
    MotorMover* bike = race->motorMover();
    if (!running || bike == nullptr) {
        return;
    }
    const float v = bike->GetSpeedKmh();
    const bool mph = Globals::speedUnit == SpeedUnit::Mph;
    gameplay->SetScoreValue(static_cast<int32_t>(race->score));
    const float km = race->distanceInMeters * 0.001f;
    const float distance = mph ? Utility::KmToMiles(km) : km;
    const auto shown = static_cast<float>(static_cast<int32_t>(mph ? Utility::KmhToMph(v) : v));
    gameplay->UpdateUI(distance, shown, v >= GameStateManager::minOvertakeSpeed, v, bike);

    if (engine::Transform* needle = gameplay->analogSpeedTransform()) {
        const float s = bike->isAnalogSpeedIndicatorMph ? Utility::KmhToMph(v) : v;
        const float range = bike->analogSpeedIndicatorAngleAtMax - bike->analogSpeedIndicatorAngleAtZero;
        const float angle = bike->maxAnalogSpeedIndicatorValue != 0.0f
            ? s * range / bike->maxAnalogSpeedIndicatorValue + bike->analogSpeedIndicatorAngleAtZero
            : bike->analogSpeedIndicatorAngleAtZero;
        needle->SetLocalEulerAngles({0.0f, 0.0f, -angle});
    }
    gameplay->UpdateWheelieUI(
        bike->wheelieState == MotorMover::WheelieState::Charging, wheelieChargingColor, wheelieNormalColor);
    oldWheelieState = bike->wheelieState;
    gameplay->FillColorWheelie(bike->curWheelieCharge * 0.75f);
    if (race->scoreBoostState != oldScoreBoostState) {
        gameplay->ScoreBoost(race->scoreBoostState, textOrangeColor, textGreenColor, textWheelieColor);
        oldScoreBoostState = race->scoreBoostState;
    }
}

void InGameHUDManager::AnimateCloseCall(engine::Color ccColor, const std::string& ccText,
    CloseCallLocation ccl, bool startAtBottom, bool hasSecondsText)
{
    IGameplayUI* gameplay = Gameplay();
    if (gameplay == nullptr) {
        return;
    }
    const auto labels = gameplay->closeCallTexts();
    curCloseCallTextNo = (curCloseCallTextNo + 1) % 5;
    const auto index = static_cast<size_t>(curCloseCallTextNo);
    if (index >= labels.size() || labels[index] == nullptr) {
        return;
    }
    engine::UIRichText* label = labels[index];
    label->SetText(ccText);
    label->SetColor(ccColor);
    const float x
        = ccl == CloseCallLocation::Left ? -215.0f : (ccl == CloseCallLocation::Right ? 215.0f : 0.0f);
    const float y = startAtBottom ? -280.0f : 0.0f;
    label->transform()->SetLocalPosition({x, y, 0.0f});
    StartRoutine(MoveCloseCall(label));
    const auto seconds = gameplay->lblSecondsTexts();
    if (hasSecondsText && index < seconds.size() && seconds[index] != nullptr) {
        engine::UIRichText* second = seconds[index];
        second->SetColor(ccColor);
        second->transform()->SetLocalPosition({x + label->preferredWidth() * 0.5f + 3.0f, y - 8.0f, 0.0f});
        StartRoutine(MoveCloseCall(second));
    }
}

engine::Routine InGameHUDManager::MoveCloseCall(engine::UIRichText* label)
{
    const engine::Ref<engine::UIRichText> text = label;
    float speed = 0.4f;
    float amount = 15.0f;
    const float goal = label->transform()->localPosition().y + 15.0f;
    while (text) {
        const float dt = engine::Time::deltaTime();
        if (amount < 80.0f) {
            speed = std::max(0.1f, speed - dt);
        }
        engine::Transform* at = text->transform();
        if (amount < 1.0f) {
            engine::Vector3 p = at->localPosition();
            p.y = 5000.0f;
            at->SetLocalPosition(p);
            co_return;
        }
        at->Translate({0.0f, speed * dt, 0.0f}, engine::Space::Self);
        amount = std::max(0.0f, goal - at->localPosition().y);
        engine::Color color = text->color();
        color.a = amount * 0.1f;
        text->SetColor(color);
        co_await engine::NextFrame{};
    }
}

void InGameHUDManager::StartCrashEffect()
{
    if (IGameplayUI* gameplay = Gameplay()) {
        gameplay->SetActiveBreaker(true);
        if (Globals::showBloodEffects) {
            gameplay->SetActiveBlood(true);
        }
    }
}

void InGameHUDManager::OnPauseButtonClicked()
{
    AudioManager::Instance()->SetClockTickVolume(0.0f);
    AudioManager::PlayButtonClick();
    const GameManager* race = GameManager::Current();
    if (GameStateManager::gameState == GameState::Running && !Utility::IsGamePaused() && race != nullptr
        && !race->isOnFirstCountdown) {
        Utility::PauseGame(true);
        isPanelPauseActive = true;
    }
}

void InGameHUDManager::OnContinueButtonClicked()
{
    AudioManager::PlayButtonClick();
    StartCountdownAndRun(false, false);
    isPanelPauseActive = false;
}

void InGameHUDManager::OnGearUpButtonClicked()
{
    if (MotorMover* bike = motorMover()) {
        bike->GearUp();
    }
}

void InGameHUDManager::OnGearDownButtonClicked()
{
    if (MotorMover* bike = motorMover()) {
        bike->GearDown();
    }
}

void InGameHUDManager::CancelTutorials()
{
    if (IGameplayUI* gameplay = Gameplay()) {
        if (ITutorialIngameUI* tutorials = gameplay->tutorialIngameUI()) {
            tutorials->SetIsShowingTutorials(false);
            tutorials->HideTutorials();
        }
    }
    StartCountdownAndRun(true, false);
}
