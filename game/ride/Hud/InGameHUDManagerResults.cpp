// The end of a run: the game-over routine (respawn, revive offer or result), the revive, and the
// result with its money, experience, level-up, best scores, lifetime statistics and result screen.

#include "game/modes/LevelsData/CampaignLevelData.h"
#include "game/modes/MultiPlayerMode/DualModeManager.h"
#include "game/ride/Analytics/TrackingData.h"
#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Race/VersusRaceInfo.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Save/SaveManager.h"
#include "game/ride/Screens/GameScreens.h"
#include "game/ride/Utility/Utility.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/saturating.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/particles/particle_system.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Sound/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Handed to the level-up screen, which credits the gems itself, so they are not added again in
// this class.
constexpr int32_t kLevelUpGems = 20;
// Three kicks give 1500 gold, added on the endless and time-trial win screen.
constexpr int32_t kGoldPerKick = 500;

using engine::ClampToInt32;
using engine::OneMore;

// A float truncated towards zero, held inside the 32-bit range.
int32_t Truncated(double value)
{
    // A NaN would pass through std::clamp, and casting it to an integer is undefined. Infinities
    // give 0 too, not the nearest limit.
    if (!std::isfinite(value)) {
        return 0;
    }
    // The clamp has to come before the cast, because converting a double beyond the integer's
    // range is undefined. 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647.
    return ClampToInt32(static_cast<int64_t>(std::clamp(
        value, double{std::numeric_limits<int32_t>::min()}, double{std::numeric_limits<int32_t>::max()})));
}

// The bonus percentage of a location theme; a theme the table does not hold gives none.
float ThemeBonus(size_t theme)
{
    return theme < GameData::bonusTheme.size() ? static_cast<float>(GameData::bonusTheme[theme]) : 0.0f;
}

void SetShown(engine::GameObject* object, bool shown)
{
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void HideCrashOverlays(IGameplayUI* gameplay)
{
    if (gameplay != nullptr) {
        gameplay->SetActiveBreaker(false);
        gameplay->SetActiveBlood(false);
    }
}

void ActivateButtons(IGameplayUI* gameplay, MotorMover* bike)
{
    if (gameplay != nullptr) {
        if (IInputMobile* input = gameplay->inputMobile()) {
            input->ActivateButtons(bike);
        }
    }
}

void PlayClick()
{
    if (Zarvo::SoundManager* sound = Zarvo::Main::Sound()) {
        sound->Play("ui_click");
    }
}

} // namespace

int32_t InGameHUDManager::ExpGained(int32_t score, bool versus, int32_t countBackHome)
{
    // Worked out in 64 bits, so a high score cannot overflow before the clamp. A score of 1000
    // outside versus gives 3000 + 100000 = 103000 at a count of 2, and 3000 at a count of 3.
    const int64_t gained = int64_t{score} * (versus ? 2 : 3) + (countBackHome < 3 ? 100000 : 0);
    return ClampToInt32(gained);
}

int32_t InGameHUDManager::VersusGold(int32_t reward, int32_t place)
{
    // Place 1 gives 1.0, place 3 gives 0.8, and place 10 or later stays at 0.1. The upper limit
    // holds a place below 1 at the full reward.
    const float share = std::clamp(1.0f - static_cast<float>(place - 1) * 0.1f, 0.1f, 1.0f);
    // Rounding comes before the truncation, so a product just under a whole number does not lose a
    // coin: a reward of 1000 at place 3 pays 800.
    return Truncated(std::nearbyint(static_cast<double>(share * static_cast<float>(reward))));
}

void InGameHUDManager::LogExperience() const
{
    engine::Debug::Log("Game Over, Exp before: " + std::to_string(expBefore)
        + ", after: " + std::to_string(expAfter) + ", to next: " + std::to_string(expToNextLevel));
}

void InGameHUDManager::SavePlayer()
{
    SaveManager::SavePlayerStats();
    SaveManager::SaveAllGameData();
}

void InGameHUDManager::CreditGold(int32_t amount)
{
    GameData::AddCurrency(EResourceType::Gold, amount, true);
    // Both the balance and the lifetime total change before the save, so one save covers the two.
    PlayerStats::lifetimeCoin = ClampToInt32(int64_t{PlayerStats::lifetimeCoin} + amount);
    SavePlayer();
}

// ---------------------------------------------------------------------------------------------
// Game over and revive.

void InGameHUDManager::HandleGameOver()
{
    // False from the start of the game-over routine until the bike respawns or the player revives,
    // so further crashes in between are dropped.
    if (!isGameOverAvailable) {
        return;
    }
    // Set before the checks below, so the state becomes Finished even when no new routine is
    // started.
    GameStateManager::gameState = GameState::Finished;
    // Once the finish is reached or the result is up, the run's end is already on its way.
    const GameManager* race = GameManager::Current();
    if (isPanelGameOverActive || (race != nullptr && race->isLevelCompleted)) {
        return;
    }
    if (handleGameOverCount > 0) {
        return;
    }
    // Counted before the routine starts, so a second request is refused even if the routine has
    // not yet run its first step.
    handleGameOverCount += 1;
    if (!isHandlingGameOver) {
        StartRoutine(HandleGameOverInner());
    }
}

engine::Routine InGameHUDManager::HandleGameOverInner()
{
    // Another pass runs only if the count is still above zero after a respawn; otherwise the
    // routine leaves inside the body.
    for (;;) {
        isGameOverAvailable = false;
        isHandlingGameOver = true;
        GameStateManager::gameState = GameState::Finished;
        // Mode, completion and time left are read before the wait and decide the branch after it.
        // Only the result panel's flag is read again later.
        const GameManager* race = GameManager::Current();
        const GameMode mode = GameStateManager::gameMode;
        const bool completed = race != nullptr && race->isLevelCompleted;
        const float timeLeft = race != nullptr ? race->timeLeft : 0.0f;
        bool respawn = false;
        float wait = 0.0f;
        // These runs go on after a crash: relax, versus, career until the first result has been
        // shown, and a time trial with time left. A trial with 12 s on the clock respawns after 3
        // s, while one at 0.05 s goes on to the revive offer without a wait.
        if (mode == GameMode::Relax || mode == GameMode::Dual
            || (mode == GameMode::Career && !GameData::IsCompletedFirstLevelGame())
            || (mode == GameMode::TimeTrial && !completed && timeLeft > 0.1f)) {
            respawn = true;
            wait = 3.0f;
        } else if (mode == GameMode::Endless || mode == GameMode::Police) {
            // Endless and police runs end here, but leave the crash on view for two seconds. The
            // cases not named in either branch do not wait.
            wait = 2.0f;
        }
        if (IGameplayUI* gameplay = GameScreens::Get<IGameplayUI>()) {
            SetShown(gameplay->scoreGroupMover(), false);
        }
        if (wait > 0.0f) {
            co_await engine::WaitForSeconds{wait};
        }
        // Looked up afresh, since the screen may have changed while the routine was suspended.
        IGameplayUI* gameplay = GameScreens::Get<IGameplayUI>();
        HideCrashOverlays(gameplay);
        if (!respawn) {
            TrackingData::IngameTimeLose = engine::Time::realtimeSinceStartup();
            // Only endless and time trial can lead to a revive offer. Career and police go
            // straight to the result.
            if ((mode == GameMode::Endless && !completed) || mode == GameMode::TimeTrial) {
                ShowContinuePopup();
            } else {
                ShowGameOverScreen();
            }
            // isGameOverAvailable stays false on this path, so no new game over can start behind
            // the offer or the result. ContinueGame sets it again.
            isHandlingGameOver = false;
            handleGameOverCount -= 1;
            co_return;
        }
        // A finish or a result that came while waiting ends the run: the bike stays down.
        if (isPanelGameOverActive) {
            isHandlingGameOver = false;
            handleGameOverCount -= 1;
            co_return;
        }
        ::MotorMover* bike = MotorMover();
        ActivateButtons(gameplay, bike);
        if (gameplay != nullptr) {
            SetShown(gameplay->scoreGroupMover(), true);
        }
        if (bike != nullptr) {
            bike->ResetMotor(false);
        }
        GameStateManager::gameState = GameState::Running;
        handleGameOverCount -= 1;
        isHandlingGameOver = false;
        if (handleGameOverCount < 1) {
            isGameOverAvailable = true;
            co_return;
        }
    }
}

// Offers a revive at most twice per race. With countRevive at 0 or 1 it schedules the offer, and
// at 2 it takes the same path as a declined offer and shows the result.
void InGameHUDManager::ShowContinuePopup()
{
    if (countRevive >= 2) {
        PlayClick();
        OnContinueNoClicked();
        return;
    }
    AudioManager::Instance()->StopAll(true, false);
    StartRoutine(OpenReviveLater());
    // Counted when the offer is scheduled, so a declined offer uses up one of the two as well.
    countRevive += 1;
}

engine::Routine InGameHUDManager::OpenReviveLater()
{
    // Waits in real time, so the offer still opens if the game's time scale is zero.
    co_await engine::WaitForSecondsRealtime{1.0f};
    GameScreens::Open<ISecondChangeUI>();
}

void InGameHUDManager::OnContinueYesClicked()
{
    ContinueGame();
    TrackingData::LogLevelRevive();
}

void InGameHUDManager::OnContinueNoClicked()
{
    AudioManager::PlayButtonClick();
    // Normal time is restored before the result opens, so that whatever runs on scaled time there
    // is not held back by a slowed or stopped clock.
    engine::Time::SetTimeScale(1.0f);
    ShowGameOverScreen();
}

// Puts the player back into the same race: reopens the in-race screen, adds time where the mode
// has a clock, resets the bike and then either resumes at once or goes through the countdown.
// Score and distance are not touched here.
void InGameHUDManager::ContinueGame()
{
    PlayerStats::lifetimeContinued = OneMore(PlayerStats::lifetimeContinued);
    SaveManager::SavePlayerStats();
    IGameplayUI* gameplay = GameScreens::Open<IGameplayUI>();
    HideCrashOverlays(gameplay);
    GameManager* race = GameManager::Current();
    const GameMode mode = GameStateManager::gameMode;
    // The added time comes before the race resumes. A time trial that ended at 0 s goes on with 22
    // s; without the addition it would be out of time again straight away.
    if (race != nullptr) {
        if (mode == GameMode::Career) {
            race->timeLeft += 17.0f;
        } else if (mode == GameMode::TimeTrial) {
            race->timeLeft += 22.0f;
        }
        // The idle clock starts again, so a revive after an idle game over is not spent at once.
        race->endlessNonThrottleTime = 0.0f;
    }
    ::MotorMover* bike = MotorMover();
    if (gameplay != nullptr) {
        gameplay->ResetUI();
    }
    ActivateButtons(gameplay, bike);
    // Endless runs on immediately, so the state is set here. The other modes leave that to the
    // countdown, whose end starts the race.
    if (mode == GameMode::Endless) {
        if (bike != nullptr) {
            bike->ResetMotor(false);
        }
        GameStateManager::gameState = GameState::Running;
    } else {
        if (bike != nullptr) {
            bike->ResetMotor(true);
        }
        // Set before the countdown starts, as the flag is meant for the moment the countdown ends.
        blinkMotorAfterCountdown = true;
        StartCountdownAndRun(false, false);
    }
    // Opens the way for the next crash or time-up, which HandleGameOver would otherwise ignore.
    isGameOverAvailable = true;
}

// ---------------------------------------------------------------------------------------------
// The result.

void InGameHUDManager::ComputeMoney()
{
    // Used without a null check: ShowGameOverScreen, the caller, has already returned if there is
    // no race.
    const GameManager* race = GameManager::Current();
    const float km = race->distanceInMeters * 0.001f;
    const int32_t m = GameStateManager::gameMode == GameMode::TimeTrial ? 10 : 1;
    // The time trial's factor is applied after truncation. At 75 gold per kilometre, 2.345 km
    // gives 175.875, cut to 175, and so 1750 in a time trial, not 1758.
    targetGameOverDistanceMoney = ClampToInt32(int64_t{m} * Truncated(km * moneyEarnedPerMiles));
    targetGameOverOvertakeMoney = ClampToInt32(
        int64_t{m} * Truncated(moneyEarnedPerOvetake * static_cast<float>(race->overtakeCount)));
    targetGameOverHighSpeedMoney
        = ClampToInt32(int64_t{m} * Truncated(race->totalHighSpeedTimer * moneyEarnedPerSpeed));
    // Paid only with two-way traffic and without the time trial's factor: 10 s at 8.5 gold gives
    // 85 in both cases.
    targetGameOverOppositeMoney = GameStateManager::difficultyMode == DifficultyMode::TwoWay
        ? Truncated(race->totalOpposingLaneTimer * moneyEarnedPerOpposite)
        : 0;
    targetGameOverTotalMoney = ClampToInt32(int64_t{targetGameOverDistanceMoney} + targetGameOverOvertakeMoney
        + targetGameOverHighSpeedMoney + targetGameOverOppositeMoney);
    // The default for modes and times without a bonus; the branches below replace it.
    targetGameOverTotalMoneyFinal = targetGameOverTotalMoney;
    // Only the displayed distance follows the player's unit. The money above is always worked out
    // from kilometres.
    shownDistance_ = Globals::speedUnit == SpeedUnit::Mph ? Utility::KmToMiles(km) : km;

    const auto total = static_cast<float>(targetGameOverTotalMoney);
    const GameMode mode = GameStateManager::gameMode;
    const Location location = GameStateManager::location;
    const TimeOfDay time = GameStateManager::timeOfDay;
    // In versus races the bonus fields follow the location, not the clock: Desert fills the night
    // pair, while Winter and Highway at night fill the evening pair. The gold paid for a versus
    // race comes from VersusGold instead.
    if (mode == GameMode::Dual) {
        if (location == Location::Desert) {
            hasNightBonusMoney = true;
            targetGameOverTotalMoneyWithNight = Truncated(total + total * ThemeBonus(1) / 100.0f);
            targetGameOverTotalMoneyFinal = targetGameOverTotalMoneyWithNight;
        } else if (location == Location::Winter) {
            hasEveningBonusMoney = true;
            targetGameOverTotalMoneyWithEvening = Truncated(total + total * ThemeBonus(2) / 100.0f);
            targetGameOverTotalMoneyFinal = targetGameOverTotalMoneyWithEvening;
        } else if (location == Location::Highway && time == TimeOfDay::Night) {
            hasEveningBonusMoney = true;
            targetGameOverTotalMoneyWithEvening = Truncated(total + total * ThemeBonus(3) / 100.0f);
            // The extra 20 % is taken from the total already raised by the theme bonus. With a
            // theme bonus of 10, 1000 becomes 1100 and then 1320.
            targetGameOverTotalMoneyFinal = ClampToInt32(int64_t{targetGameOverTotalMoneyWithEvening}
                + int64_t{targetGameOverTotalMoneyWithEvening} * 20 / 100);
        }
    }
    // Only the flag and the final sum change here; the separate evening and night totals are left
    // alone. 1000 gold becomes 1150 in the evening and 1300 at night.
    if (mode == GameMode::Endless || mode == GameMode::TimeTrial) {
        if (time == TimeOfDay::Evening) {
            hasEveningBonusMoney = true;
            targetGameOverTotalMoneyFinal = Truncated(total * 1.15f);
        } else if (time == TimeOfDay::Night) {
            hasNightBonusMoney = true;
            targetGameOverTotalMoneyFinal = Truncated(total * 1.3f);
        }
    }
}

// Turns the score into experience and writes the new level straight into PlayerStats. It needs
// levelBefore, expBefore and expToNextLevel filled in first, and the result counter already
// raised.
void InGameHUDManager::ComputeExperience(int32_t score)
{
    const GameMode mode = GameStateManager::gameMode;
    expGained_ = ExpGained(score, mode == GameMode::Dual, GameData::CountBackHome());
    // These modes give no experience. Returning here leaves the stored level and experience as
    // they were and isLevelUp unchanged.
    if (mode == GameMode::Relax || mode == GameMode::Police) {
        expGained_ = 0;
        return;
    }
    const int64_t sum = int64_t{expGained_} + expBefore;
    // One result raises the level by one at most, and the surplus is dropped. With 900 of 1000
    // points and a gain of 500, the next level starts at 0, not 400. Reaching the threshold
    // exactly counts as a level-up.
    if (sum >= expToNextLevel) {
        isLevelUp = true;
        levelAfter = OneMore(levelBefore);
        expAfter = 0;
        expAnimateTo = expToNextLevel;
    } else {
        isLevelUp = false;
        levelAfter = levelBefore;
        expAfter = ClampToInt32(sum);
        expAnimateTo = expAfter;
    }
    // The requirement of the level the player has now, which differs from expToNextLevel only
    // after a level-up; the win screen shows the new experience against it.
    expToNextNextLevel = Utility::CalculateExpToNextLevel(levelAfter);
    PlayerStats::level = levelAfter;
    PlayerStats::experience = expAfter;
}

void InGameHUDManager::ShowGameOverScreen()
{
    // One result per race, however many ways the run ended (a crash in the finish's delay, a
    // revive offer running out after it was declined).
    if (isPanelGameOverActive) {
        return;
    }
    GameManager* race = GameManager::Current();
    if (race == nullptr) {
        return;
    }
    GameScreens::HideAll();
    // Set before any of the work below, so a second request during the result returns at the top
    // and cannot pay twice.
    isPanelGameOverActive = true;
    RaceStandIn::Instance()->isPanelGameOverActive = true;
    ComputeMoney();
    // Copied before ComputeExperience overwrites the stored values; the result screens need the
    // figures from before the race.
    levelBefore = PlayerStats::level;
    expBefore = PlayerStats::experience;
    expToNextLevel = Utility::CalculateExpToNextLevel(levelBefore);

    AudioManager::Instance()->StopAll(true, false);
    if (engine::ParticleSystem* particles = sparkles.get()) {
        particles->gameObject()->SetActive(true);
        particles->Play();
    }
    // Raised before ComputeExperience reads it, as the early bonus counts this result too.
    GameData::SetCountBackHome(OneMore(GameData::CountBackHome()));
    // From now on a career crash ends the run instead of respawning the bike.
    GameData::SetIsCompletedFirstLevelGame(true);
    const int32_t s = Truncated(race->score);
    resultScore_ = s;
    ComputeExperience(s);
    // Opens the mode's screens and may already credit and save gold. A career win, or a win behind
    // a level-up screen, is opened later by a callback.
    ShowResultOfMode(s);

    PlayerStats::lifetimePlayCount = OneMore(PlayerStats::lifetimePlayCount);
    PlayerStats::lifetimePlayTime
        = ClampToInt32(int64_t{PlayerStats::lifetimePlayTime} + Truncated(race->gamePlayTime));
    PlayerStats::lifetimeDistanceTraveled += race->distanceInMeters * 0.001f;
    PlayerStats::lifetimeOpposingLaneTimer += race->totalOpposingLaneTimer;
    PlayerStats::lifetimeWheelieTimer += race->totalWheelieTimer;
    PlayerStats::lifetimeOvertakes
        = ClampToInt32(int64_t{PlayerStats::lifetimeOvertakes} + race->overtakeCount);
    PlayerStats::lifetimeMaxSpeed = std::max(PlayerStats::lifetimeMaxSpeed, race->maxSpeedAchieved);
    // Saves again because the lifetime totals above changed after any save made while showing the
    // result.
    SavePlayer();

    // Every mode but career counts as won when it ends. Career needs both a reached finish and a
    // fulfilled mission; a loss leaves the last-win flag as it is here.
    if (GameStateManager::gameMode != GameMode::Career) {
        GameData::SetLastPlayWin(true);
        TrackingData::LogLevelEnd("end");
    } else if (race->isLevelCompleted && race->hasCompletedMissionSuccess) {
        GameData::SetLastPlayWin(true);
        TrackingData::LogLevelWin();
    } else {
        TrackingData::LogLevelLose();
    }
}

void InGameHUDManager::ShowResultOfMode(int32_t score)
{
    const bool twoWay = GameStateManager::difficultyMode == DifficultyMode::TwoWay;
    switch (GameStateManager::gameMode) {
    case GameMode::Career:
        ShowCareerResult();
        break;
    case GameMode::Endless: {
        // A reference, so the new best goes directly into the PlayerStats field for the traffic
        // direction chosen.
        int32_t& best
            = twoWay ? PlayerStats::localMaxScoreEndlessTwoWay : PlayerStats::localMaxScoreEndlessOneWay;
        best = std::max(best, score);
        RunWinFlow();
        break;
    }
    case GameMode::TimeTrial: {
        GameStateManager::isNewModeUnlocked = false;
        // The time trial's level rises with each result shown, whatever the score.
        GameData::SetLevel(GameMode::TimeTrial, OneMore(GameData::GetLevel(GameMode::TimeTrial)));
        int32_t& best
            = twoWay ? PlayerStats::localMaxScoreTimeTrialTwoWay : PlayerStats::localMaxScoreTimeTrialOneWay;
        best = std::max(best, score);
        // A plain stored integer, as the time trial's street choice reads it.
        engine::Preferences::SetInt(
            "NumPlayTimeTrial", OneMore(engine::Preferences::GetInt("NumPlayTimeTrial", 0)));
        SaveManager::SaveAllGameData();
        RunWinFlow();
        break;
    }
    case GameMode::Dual:
        ShowDualResult(score);
        break;
    case GameMode::Police:
        ShowPoliceResult();
        break;
    // The remaining modes, Relax among them, open no result screen and are paid nothing.
    default:
        break;
    }
}

void InGameHUDManager::ShowCareerResult()
{
    GameStateManager::isNewModeUnlocked = false;
    const GameManager* race = GameManager::Current();
    const CampaignLevelData* level = race->currentLevel.get();
    IStarPointResultUI* stars = GameScreens::Open<IStarPointResultUI>();
    // Without the star screen nothing would call back, so the win step runs directly and the
    // mission's gold is still paid.
    if (stars == nullptr) {
        OpenCareerWin();
        return;
    }
    // OpenCareerWin is passed as the follow-up action, so the win screen and its gold wait until
    // the star screen runs it.
    stars->ShowStarPoints(static_cast<int32_t>(race->starMission), shownDistance_,
        level != nullptr ? level->DistanceKm : 0.0f,
        level != nullptr ? level->MissionDescription : std::string(), race->InitValue, race->TargetValue,
        engine::Action<>(this, &InGameHUDManager::OpenCareerWin));
}

void InGameHUDManager::OpenCareerWin()
{
    const GameManager* race = GameManager::Current();
    // Checked again because this can run from a callback well after the result began, when the
    // race may be gone.
    if (race == nullptr) {
        return;
    }
    if (isLevelUp) {
        if (ILevelUpUI* levelUp = GameScreens::Open<ILevelUpUI>()) {
            // Passes an empty follow-up, since the mission screen opens right below without
            // waiting. RunWinFlow instead lets the level-up screen open the next one.
            levelUp->InitData(levelBefore, expGained_, expBefore, expToNextLevel, kLevelUpGems, {});
            SavePlayer(); // the level-up screen has credited its gems
        }
    } else {
        LogExperience();
    }
    const CampaignLevelData* level = race->currentLevel.get();
    if (IWinMissionUI* win = GameScreens::Open<IWinMissionUI>()) {
        win->SetData(race->starMission, race->InitValue, race->TargetValue, levelBefore, race->pointMission,
            race->rewardMission, shownDistance_, level != nullptr ? level->DistanceKm : 0.0f,
            level != nullptr ? level->MissionDescription : std::string(), isLevelUp);
    }
    // Outside the check for the screen, so the reward is paid even when no win screen could be
    // opened.
    CreditGold(race->rewardMission);
}

void InGameHUDManager::ShowDualResult(int32_t score)
{
    const GameManager* race = GameManager::Current();
    VersusRaceInfo* versus = race->versusRace.get();
    DualModeManager* ladder = DualModeManager::Instance();
    // The ladder counts this race first and then works out its difficulty; the reward read below
    // depends on that order.
    ladder->AddLevelDualMode();
    ladder->CalculateLevelDifficulty();
    if (ITopbarUI* topbar = GameScreens::Open<ITopbarUI>()) {
        topbar->PlayAnim(0.8f);
    }
    IWinDualUI* win = GameScreens::Open<IWinDualUI>();
    // The reward of the level the ladder names now, after counting this race.
    const int32_t reward = ladder->GetLevelDualMode().Reward;
    // Without versus race data the place comes from the ladder, and no time is passed to the
    // screen.
    const int32_t place = versus != nullptr ? versus->GetPlayerPosition() : ladder->playerPosition;
    const int32_t gold = VersusGold(reward, place);
    if (win != nullptr) {
        win->SetData(score, gold, versus != nullptr ? versus->GetPlayerTime() : std::string());
    }
    CreditGold(gold);
}

void InGameHUDManager::ShowPoliceResult()
{
    const GameManager* chase = GameManager::Current();
    // Both parts are multiplied in 64 bits and clamped once as a sum. With 300 knock points and 50
    // distance points, the gold is 1200 + 200 = 1400, and the screen receives 300 / 100 = 3 as its
    // knock figure.
    const int64_t knock = int64_t{chase->pointKnock()} * 4;
    const int64_t distance = int64_t{chase->pointDistance} * 4;
    const int32_t gold = ClampToInt32(knock + distance);
    if (IWinPoliceUI* win = GameScreens::Open<IWinPoliceUI>()) {
        win->SetData(levelBefore, gold, shownDistance_, chase->pointKnock() / 100,
            static_cast<float>(distance), static_cast<float>(knock));
    }
    CreditGold(gold);
}

// Ends endless and time-trial results. After a level-up the win screen becomes the level-up
// screen's follow-up action; otherwise, or if that screen is not available, it opens at once, so
// the gold is credited on each path.
void InGameHUDManager::RunWinFlow()
{
    if (!isLevelUp) {
        LogExperience();
        OpenWinScreen();
        return;
    }
    ILevelUpUI* levelUp = GameScreens::Open<ILevelUpUI>();
    if (levelUp == nullptr) {
        OpenWinScreen();
        return;
    }
    levelUp->InitData(levelBefore, expGained_, expBefore, expToNextLevel, kLevelUpGems,
        engine::Action<>(this, &InGameHUDManager::OpenWinScreen));
    SavePlayer(); // the level-up screen has credited its gems
}

void InGameHUDManager::OpenWinScreen()
{
    const GameManager* race = GameManager::Current();
    if (race == nullptr) {
        return;
    }
    const int32_t k = race->countKickTraffic;
    const int32_t kickGold = ClampToInt32(int64_t{k} * kGoldPerKick);
    // Added after the evening or night bonus, so kick gold is not scaled. The sum is kept in the
    // field itself, so this method may run only once per result, or the kicks would be paid again.
    targetGameOverTotalMoneyFinal = ClampToInt32(int64_t{targetGameOverTotalMoneyFinal} + kickGold);
    if (IWinUI* win = GameScreens::Open<IWinUI>()) {
        // The total passed here leaves out the time-of-day bonus. For 1000 gold at night with two
        // kicks, the screen gets 2000 while 2300 is credited below.
        win->SetData(levelBefore, resultScore_, static_cast<float>(targetGameOverDistanceMoney),
            targetGameOverOvertakeMoney, targetGameOverHighSpeedMoney,
            static_cast<float>(targetGameOverOppositeMoney), k,
            ClampToInt32(int64_t{kickGold} + targetGameOverTotalMoney), shownDistance_,
            static_cast<float>(race->overtakeCount), race->totalHighSpeedTimer, static_cast<float>(kickGold),
            isLevelUp);
        // The stored experience is already the value after this race, so it is paired with the
        // requirement of the new level.
        win->SetExp(static_cast<float>(PlayerStats::experience), static_cast<float>(expToNextNextLevel));
    }
    CreditGold(targetGameOverTotalMoneyFinal);
}
