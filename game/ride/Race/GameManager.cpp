/*
 * Turns the bike's motion and the reported near misses into score, combo and mission progress, and
 * decides when a race ends. Awake prepares the race in order: counters, bike, finish line or
 * clock, traffic segment, then the flags copied to RaceStandIn. FixedUpdate publishes those flags,
 * lets StepRunning refresh the speed timers and distanceInMeters, and after the first countdown
 * applies the current mode's end rule to those values. CloseCall arrives between steps and feeds
 * the same combo, overtakeCount and timeLeft. A finish first sets a flag or state that stops it
 * from repeating, then leaves the result screen to a delayed routine.
 */
#include "game/ride/Race/GameManager.h"

#include "game/modes/DailyQuest/DailyQuestManager.h"
#include "game/modes/LevelsData/CampaignModeManager.h"
#include "game/modes/MultiPlayerMode/DualModeManager.h"
#include "game/modes/MultiPlayerMode/Game.h"
#include "game/modes/TimeTrialMode/TimeTrailManager.h"
#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Screens/GameScreens.h"
#include "game/ride/Traffic/TrafficManager.h"
#include "game/ride/Weather/WeatherManager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Sound/SoundManager.h"
#include "framework/Development/Debug/Logg.h"

#include <algorithm>
#include <string>

namespace {

// Sideways start offset from x 0. SpawnBike negates it when Globals::driveOnLeft is set, so the
// bike starts on the other side.
constexpr float kBikeLaneX = 1.48092f;

IGameplayUI* Gameplay()
{
    return GameScreens::Get<IGameplayUI>();
}

// Looked up again on each call and null while there is no gameplay UI, so callers test the result
// before they use it.
IMissionBarUI* MissionBar()
{
    IGameplayUI* gameplay = Gameplay();
    return gameplay != nullptr ? gameplay->missionBarUI() : nullptr;
}

void PlayWinMusic()
{
    if (Zarvo::SoundManager* sound = Zarvo::Main::Sound()) {
        sound->Play("music_win");
    }
}

// A missing bike counts as not wheeling, which lets StepRunning and CloseCall ask without a test
// of their own.
bool IsWheeling(const MotorMover* bike)
{
    return bike != nullptr && bike->wheelieState == MotorMover::WheelieState::Wheeling;
}

} // namespace

GameManager* GameManager::Current()
{
    return engine::Object::FindObjectOfType<GameManager>();
}

// Leaves currentLevel and versusRace alone, because a level may be handed in before Awake runs.
// The chase's own members are reset in InitLevelPolice.
void GameManager::ResetFields()
{
    score = 0.0f;
    isOnFirstCountdown = true;
    countKickTraffic = 0;
    combo = 0;
    overtakeCount = 0;
    maxSpeedAchieved = 0.0f;
    distanceInMeters = 0.0f;
    totalWheelieTimer = 0.0f;
    scoreBoostState = ScoreBoostState::None;
    curHighSpeedTimer = totalHighSpeedTimer = 0.0f;
    curOpposingLaneTimer = totalOpposingLaneTimer = 0.0f;
    timeLeft = 0.0f;
    gamePlayTime = 0.0f;
    comboTimer = 3.5f;
    endlessNonThrottleTime = 0.0f;
    speedOnCrash = 0.0f;
    startDistanceToFinish = distanceToFinish = 0.0f;
    isLevelCompleted = false;
    hasCompletedMissionSuccess = false;
    timeLimitIngame = topSpeedIngame = maintainSecIngame = 0.0f;
    pointMission = 0;
    starMission = EStar::None;
    rewardMission = 0;
    wheelieCount = 0;
    isWheelieSessionStarted = false;
    wheelieStart = false;
    InitValue = TargetValue = 0;
}

void GameManager::Awake()
{
    ResetFields();
    // InitLevelPolice spawns a bike itself, from another folder, so a race wakes with one
    // SpawnBike call in either branch.
    if (GameStateManager::gameMode == GameMode::Police) {
        InitLevelPolice();
    } else {
        SpawnBike("_Bikes/Ingame/");
    }
    GameStateManager::Reset();
    AudioManager::Instance()->FadeIn();
    SetUpFinish();
    SetUpTraffic();
    LinkStandIn();
}

void GameManager::LinkStandIn() const
{
    RaceStandIn* link = RaceStandIn::Instance();
    if (_motorMover) {
        link->motorMover = _motorMover;
    }
    link->isFirstCountdown = isOnFirstCountdown;
    link->isLevelCompleted = isLevelCompleted;
}

void GameManager::SpawnBike(const char* folder)
{
    MotorManager* catalogue = MotorManager::Instance();
    const int32_t index = GameStateManager::selectedMotorIndex;
    // An index outside the catalogue leaves _motorMover empty. The race goes on: StepRunning then
    // works with speed 0 and does not move distanceInMeters.
    if (index < 0 || static_cast<size_t>(index) >= catalogue->motorProperties.size()) {
        engine::Debug::LogError("GameManager: no bike at catalogue index " + std::to_string(index));
        return;
    }
    const MotorProperties* entry = catalogue->motorProperties[static_cast<size_t>(index)].get();
    if (entry == nullptr) {
        return;
    }
    // The two parts are joined without a separator, so `folder` has to end with a slash.
    const std::string path = folder + entry->templateName;
    const auto* source = engine::Resources::Load<engine::GameObject>(path);
    if (source == nullptr) {
        engine::Debug::LogError("GameManager: no bike template " + path);
        return;
    }
    // Placed as it is copied, so the bike wakes at its start point.
    engine::GameObject* bike = engine::Object::Instantiate(source,
        engine::Vector3{Globals::driveOnLeft ? -kBikeLaneX : kBikeLaneX, 0.0f, 0.0f},
        engine::Quaternion::identity);
    _motorMover = bike->GetComponent<::MotorMover>();
}

void GameManager::SetUpFinish()
{
    const GameMode mode = GameStateManager::gameMode;
    // A level that was handed in wins; the campaign is asked only when there is none.
    if (mode == GameMode::Career && currentLevel == nullptr) {
        currentLevel = CampaignModeManager::Instance()->GetCurrentLevelData();
    }
    if (mode == GameMode::Dual || mode == GameMode::Career) {
        // Metres along z from the start: a DistanceKm of 1.5 gives 1500 and puts the finish line
        // at z 1500. A career race without a level gets 0, so its finish test is met as soon as
        // the countdown is over and the bike stands at z 0 or beyond.
        startDistanceToFinish = mode == GameMode::Dual
            ? static_cast<float>(DualModeManager::Instance()->StartRace().DistanceTarget)
            : (currentLevel != nullptr ? currentLevel->DistanceKm * 1000.0f : 0.0f);
        distanceToFinish = startDistanceToFinish;
        if (const engine::GameObject* line = finishLineTemplate.get()) {
            engine::GameObject* placed = engine::Object::Instantiate(line);
            placed->transform()->SetLocalPosition({0.0f, 0.2f, startDistanceToFinish});
        }
        if (mode == GameMode::Dual && dualLineTemplate) {
            engine::GameObject* placed = engine::Object::Instantiate(dualLineTemplate.get());
            placed->transform()->SetPosition({0.0f, 0.0f, 0.0f});
            // The component may sit below the root of the placed template, so the search covers
            // the children; a template without one is simply left placed.
            if (Game* race = placed->GetComponentInChildren<Game>()) {
                race->Init();
            }
        }
        return;
    }
    // Versus and career races have returned by now and keep timeLeft at 0. The value is set before
    // SetUpTimeTrial so that it is in place when the time trial's manager is initialised.
    timeLeft = 100.0f;
    if (mode == GameMode::TimeTrial) {
        SetUpTimeTrial();
    }
}

void GameManager::SetUpTimeTrial()
{
    const auto* source = engine::Resources::Load<engine::GameObject>(TimeTrailManager::kTemplatePath);
    if (source == nullptr) {
        engine::Debug::LogError(
            "GameManager: no time trial template " + std::string(TimeTrailManager::kTemplatePath));
        return;
    }
    engine::GameObject* placed = engine::Object::Instantiate(source, transform());
    // Overrides any offset or turn stored in the template, so the manager sits exactly on this
    // object.
    placed->transform()->SetLocalPosition(engine::Vector3::zero);
    placed->transform()->SetLocalRotation(engine::Quaternion::identity);
    placed->SetName("TimeTrialManager");
    if (auto* manager = placed->GetComponent<TimeTrailManager>()) {
        manager->Initialized();
    }
}

void GameManager::SetUpTraffic()
{
    // A versus race uses the one-way segment even when the difficulty is set to two-way.
    const bool twoWay = GameStateManager::difficultyMode == DifficultyMode::TwoWay
        && GameStateManager::gameMode != GameMode::Dual;
    const bool city = GameStateManager::location == Location::City;
    const char* name
        = city ? (twoWay ? "City_TwoWay" : "City_OneWay") : (twoWay ? "Generic_TwoWay" : "Generic_OneWay");
    TrafficManager* traffic = TrafficManager::Instance();
    // The segment has to be chosen before it is read, since the borders below are computed from
    // its lanes.
    traffic->SetTrafficSegment(name);
    const TrafficSegment& segment = traffic->GetTrafficSegment();
    // With no lanes there is nothing to measure from, and front() or back() on an empty list would
    // be undefined; both borders keep their earlier values.
    if (segment.lanes.empty()) {
        return;
    }
    const float half = segment.laneWidth * 0.5f;
    // Lane values are centres, so half a width reaches the lane's edge and 0.2 is added beyond it.
    // With a width of 3 and a last lane at 4.5 the border is 4.5 + 1.5 + 0.2 = 6.2.
    GameStateManager::terrainRightBorder = segment.lanes.back() + half + 0.2f;
    // Relies on the order of the lists: lanes run from left to right, and the last opposite lane
    // is the outermost one on the left.
    const float left
        = twoWay && !segment.oppositeLanes.empty() ? segment.oppositeLanes.back() : segment.lanes.front();
    GameStateManager::terrainLeftBorder = left - half - 0.2f;
}

void GameManager::Start()
{
    WeatherManager::Instance()->SetRandomWeather();
}

// Grows with the cube of the speed, so doubling the speed gives eight times the score. At 100 km/h
// without a boost a step adds 1,000,000 * 7e-7 = 0.7, or 0.4 in endless mode. It is a per-step
// amount with no time factor, so a different physics rate changes the score per second.
float GameManager::StepScore(float kmh, ScoreBoostState boost, bool fast, bool opposite, bool endless)
{
    if (kmh <= 40.0f) {
        return 0.0f;
    }
    float m = 1.0f;
    switch (boost) {
    case ScoreBoostState::None:
        m = 1.0f;
        break;
    case ScoreBoostState::One:
        m = 1.4f;
        break;
    case ScoreBoostState::Two:
        m = 1.8f;
        break;
    case ScoreBoostState::Wheelie:
        // Only a wheelie looks at the two flags here, because for the other classes StepRunning
        // has already folded them into the boost: 4.0 for both, 2.4 for either, 1.4 for neither.
        m = fast && opposite ? 4.0f : (fast || opposite ? 2.4f : 1.4f);
        break;
    }
    const float k = endless ? 4e-7f : 7e-7f;
    return m * (kmh * kmh * kmh) * k;
}

void GameManager::StepRunning(float dt)
{
    const ::MotorMover* bike = _motorMover.get();
    const float v = bike != nullptr ? bike->GetSpeedKmh() : 0.0f;
    const bool opp = bike != nullptr && bike->isOnOppositeLane;
    const bool wheeling = IsWheeling(bike);
    gamePlayTime += dt;
    const bool fast = v >= GameStateManager::minOvertakeSpeed;

    // The order decides: career races get no boost at all, and a wheelie is tested before speed
    // and lane because StepScore weighs those two itself.
    if (GameStateManager::gameMode == GameMode::Career) {
        scoreBoostState = ScoreBoostState::None;
    } else if (wheeling) {
        scoreBoostState = ScoreBoostState::Wheelie;
    } else if (fast && opp) {
        scoreBoostState = ScoreBoostState::Two;
    } else if (fast || opp) {
        scoreBoostState = ScoreBoostState::One;
    } else {
        scoreBoostState = ScoreBoostState::None;
    }
    if (v > 40.0f) {
        score += StepScore(v, scoreBoostState, fast, opp, GameStateManager::gameMode == GameMode::Endless);
        maxSpeedAchieved = std::max(maxSpeedAchieved, v);
    }
    if (wheeling) {
        totalWheelieTimer += dt;
    }
    if (bike != nullptr) {
        distanceInMeters = bike->GetPosZ();
    }
    // The combo ends in two ways: at once when the speed drops below minOvertakeSpeed, or when
    // comboTimer runs out 3.5 seconds after the last near miss.
    if (!fast) {
        combo = 0;
    }
    if (comboTimer > 0.0f) {
        comboTimer -= dt;
    } else if (combo > 0) {
        combo = 0;
    }
    if (fast) {
        curHighSpeedTimer += dt;
        totalHighSpeedTimer += dt;
    } else {
        curHighSpeedTimer = 0.0f;
    }
    // The opposing lane has its own floor of 30 km/h, independent of `fast`. The current timer
    // restarts on leaving the lane or slowing down, while the total keeps growing.
    if (v >= 30.0f && opp) {
        curOpposingLaneTimer += dt;
        totalOpposingLaneTimer += dt;
    } else {
        curOpposingLaneTimer = 0.0f;
    }
}

void GameManager::FixedUpdate()
{
    LinkStandIn();
    const float dt = engine::Time::fixedDeltaTime();
    const bool running = GameStateManager::gameState == GameState::Running;
    if (running) {
        StepRunning(dt);
    }
    // The end rules wait for the first countdown, so neither the clock nor a finish distance of 0
    // can end a race before it starts.
    if (isOnFirstCountdown) {
        return;
    }
    const ::MotorMover* bike = _motorMover.get();
    switch (GameStateManager::gameMode) {
    case GameMode::TimeTrial:
        timeLeft = std::max(0.0f, timeLeft - dt);
        // Setting the state to Finished makes this condition false on later steps, so TimeUpLater
        // is started once.
        if (timeLeft < 0.01f && GameStateManager::gameState == GameState::Running) {
            Globals::needToShowTutorialTimeLeft = true;
            GameStateManager::gameState = GameState::Finished;
            if (IGameplayUI* gameplay = Gameplay()) {
                gameplay->OpenTimeUp();
            }
            StartRoutine(TimeUpLater());
        }
        break;
    case GameMode::Dual:
        distanceToFinish = startDistanceToFinish - distanceInMeters;
        if (distanceToFinish < 0.01f) {
            FinishDual();
        }
        break;
    case GameMode::Endless:
        // Idle time adds up only with a manual throttle in a running race, and one press of the
        // gas clears it. More than 180 seconds without gas ends the race.
        if (ControllerStates::throttleType == ThrottleType::Manual && running) {
            if (InputController::Instance()->gasPressed) {
                endlessNonThrottleTime = 0.0f;
            } else {
                endlessNonThrottleTime += dt;
            }
            if (endlessNonThrottleTime > 180.0f) {
                HandleGameOver();
                endlessNonThrottleTime = 200.0f;
            }
        }
        break;
    case GameMode::Career:
        if (bike != nullptr && !bike->isCrashed) {
            // Runs before the finish test so that progress made in the step that crosses the line
            // still counts. A crashed bike neither advances the mission nor finishes.
            StepMission(dt, bike->GetSpeedKmh());
            distanceToFinish = startDistanceToFinish - distanceInMeters;
            if (distanceToFinish < 0.01f) {
                FinishMission();
            }
        }
        break;
    default:
        break;
    }
}

// The pair is stored even when there is no bar, so InitValue and TargetValue stay current without
// a UI.
void GameManager::ShowMission(int32_t current, int32_t target)
{
    InitValue = current;
    TargetValue = target;
    if (IMissionBarUI* bar = MissionBar()) {
        bar->SetTextTargetMissionValue(current, target);
    }
}

void GameManager::MarkMission()
{
    if (IMissionBarUI* bar = MissionBar()) {
        bar->SetCompleted(isLevelCompleted);
    }
}

// The caller must have checked that the bike exists, as FixedUpdate does; it is used below without
// a test.
void GameManager::StepMission(float dt, float v)
{
    CampaignLevelData* level = currentLevel.get();
    if (level == nullptr) {
        return;
    }
    const ::MotorMover* bike = _motorMover.get();
    switch (level->GetTypeMission()) {
    case ETypeMission::TopSpeed: {
        topSpeedIngame = std::max(topSpeedIngame, v);
        const float u = bike->GetSpeedKmh();
        if (hasCompletedMissionSuccess) {
            if (level->MaintainSec > 0.0f) {
                maintainSecIngame = level->MaintainSec;
                ShowMission(
                    static_cast<int32_t>(level->MaintainSec), static_cast<int32_t>(level->MaintainSec));
            }
            MarkMission();
            break;
        }
        // The speed must be held without a break. With MaintainSec 5, four seconds above
        // TopSpeedKmh followed by one step below it start again from 0. Without a hold time,
        // reaching the speed once is enough.
        if (level->MaintainSec > 0.0f) {
            ShowMission(static_cast<int32_t>(maintainSecIngame), static_cast<int32_t>(level->MaintainSec));
            if (u >= level->TopSpeedKmh) {
                maintainSecIngame += dt;
                if (maintainSecIngame >= level->MaintainSec) {
                    hasCompletedMissionSuccess = true;
                }
            } else {
                maintainSecIngame = 0.0f;
            }
        } else {
            ShowMission(static_cast<int32_t>(u), static_cast<int32_t>(level->TopSpeedKmh));
            if (u >= level->TopSpeedKmh) {
                hasCompletedMissionSuccess = true;
            }
        }
        break;
    }
    case ETypeMission::TimeLimit:
        // Nothing is decided while riding: success depends on the time at the line, so
        // FinishMission makes that comparison.
        ShowMission(static_cast<int32_t>(gamePlayTime), static_cast<int32_t>(level->TimeLimitSec));
        InitValue = static_cast<int32_t>(timeLimitIngame);
        timeLimitIngame = std::max(timeLimitIngame, gamePlayTime);
        break;
    case ETypeMission::Overtakes:
        if (hasCompletedMissionSuccess) {
            MarkMission();
            break;
        }
        ShowMission(overtakeCount, level->Overtakes);
        if (overtakeCount >= level->Overtakes) {
            hasCompletedMissionSuccess = true;
        }
        break;
    case ETypeMission::Wheelies:
        ShowMission(wheelieCount, level->Wheelies);
        if (hasCompletedMissionSuccess) {
            MarkMission();
            break;
        }
        // wheelieStart stays set while the wheel is up, so one long wheelie counts once and the
        // next counts only after the bike has come down. The first wheelie also opens the session,
        // which is what allows the mission to be fulfilled.
        if (IsWheeling(bike)) {
            if (!isWheelieSessionStarted) {
                isWheelieSessionStarted = true;
                wheelieCount = 0;
            }
            if (!wheelieStart) {
                wheelieStart = true;
                wheelieCount += 1;
            }
        } else {
            wheelieStart = false;
        }
        if (isWheelieSessionStarted && wheelieCount >= level->Wheelies) {
            hasCompletedMissionSuccess = true;
        }
        break;
    }
}

void GameManager::FinishMission()
{
    // The distance stays below the limit on every later step until the state changes, so without
    // this guard the music, reward and routine would repeat.
    if (isLevelCompleted) {
        return;
    }
    PlayWinMusic();
    isLevelCompleted = true;
    LinkStandIn();
    GameStateManager::motorState = MotorState::Blinking;
    CampaignLevelData* level = currentLevel.get();
    // Both times are cut to whole seconds: with a limit of 60, a run of 60.9 seconds still
    // succeeds and 61.0 fails.
    if (level != nullptr && level->GetTypeMission() == ETypeMission::TimeLimit
        && static_cast<int32_t>(timeLimitIngame) <= static_cast<int32_t>(level->TimeLimitSec)) {
        hasCompletedMissionSuccess = true;
    }
    if (IMissionBarUI* bar = MissionBar()) {
        bar->SetActive(false);
    }
    if (level != nullptr) {
        // Needs the final success flag from above, and the reward in turn needs the stars. Without
        // a level both keep their reset values.
        starMission = level->SetStar(hasCompletedMissionSuccess);
        rewardMission = level->CaculatorReward(starMission);
    }
    Zarvo::Logg::LogFormat(
        "Finish Mission: {0} - Point: {1} - Reward: {2} - Medal: {3} - hasCompletedMissionSuccess {4}", true,
        {level != nullptr ? level->MissionDescription : std::string(), pointMission, rewardMission,
            engine::EnumName(starMission), hasCompletedMissionSuccess});
    if (IGameplayUI* gameplay = Gameplay()) {
        gameplay->ShowMissionDone(hasCompletedMissionSuccess);
    }
    StartRoutine(FinishMissionLater());
}

void GameManager::FinishDual()
{
    if (isLevelCompleted) {
        return;
    }
    PlayWinMusic();
    isLevelCompleted = true;
    LinkStandIn();
    GameStateManager::motorState = MotorState::Blinking;
    StartRoutine(FinishDualLater());
}

engine::Routine GameManager::TimeUpLater()
{
    co_await engine::WaitForSecondsRealtime{1.8f};
    if (IGameplayUI* gameplay = Gameplay()) {
        if (engine::GameObject* panel = gameplay->timeUpMover()) {
            panel->SetActive(false);
        }
    }
    // The state has been Finished since FixedUpdate, so this only removes the time-up panel before
    // the game-over routine takes over.
    HandleGameOver();
}

engine::Routine GameManager::FinishMissionLater()
{
    co_await engine::WaitForSecondsRealtime{1.75f};
    // The state changes only after the wait, so until then the steps may still add score and time
    // while isLevelCompleted blocks a second finish.
    GameStateManager::gameState = GameState::Finished;
    ShowGameOverScreen();
}

engine::Routine GameManager::FinishDualLater()
{
    co_await engine::WaitForSecondsRealtime{0.5f};
    GameStateManager::gameState = GameState::Finished;
    ShowGameOverScreen();
}

// The lower of a speed value and a combo value, cut down to a multiple of ten. At 120 km/h the
// speed part is 20 * 20 + 500 = 900: combo 3 gives 300, and combo 12 is held at 900.
int32_t GameManager::CloseCallPoints(float kmh, int32_t combo)
{
    const auto a = static_cast<int32_t>((kmh - 100.0f) * 20.0f + 500.0f);
    const int32_t b = combo * 100;
    return std::min(a, b) / 10 * 10;
}

void GameManager::CloseCall(bool isLeft)
{
    const GameMode mode = GameStateManager::gameMode;
    if (mode == GameMode::Relax) {
        return;
    }
    const ::MotorMover* bike = _motorMover.get();
    const float v = bike != nullptr ? bike->curSpeed * GameStateManager::msToKmhFactor : 0.0f;
    comboTimer = 3.5f;
    // Raised before the points are computed, so the first near miss counts as combo 1 and is worth
    // at most 100.
    combo += 1;
    overtakeCount += 1;
    // Added in the other modes too, but only the time trial counts timeLeft down.
    timeLeft += 0.1f;
    if (IGameplayUI* gameplay = Gameplay()) {
        gameplay->SetComboValue(combo);
    }
    int32_t p = CloseCallPoints(v, combo);
    // The factors multiply: 300 points become 600 in a wheelie and 1800 when the bike is also in
    // the opposite lane.
    if (IsWheeling(bike)) {
        p *= 2;
    }
    if (bike != nullptr && bike->isOnOppositeLane) {
        p *= 3;
    }
    score += static_cast<float>(p);

    InGameHUDManager* hud = InGameHUDManager::Current();
    const CloseCallLocation side = isLeft ? CloseCallLocation::Left : CloseCallLocation::Right;
    switch (mode) {
    case GameMode::Career:
        DailyQuestManager::Instance()->ProgressQuest(QuestType::OvertakeVehicles, 1);
        if (hud != nullptr) {
            hud->AnimateCloseCall(hud->textGreenColor, "+ Near Miss", side, false, false);
        }
        break;
    case GameMode::TimeTrial:
        if (hud != nullptr) {
            hud->AnimateCloseCall(hud->textGreenColor, "+0.1s", side, false, false);
        }
        break;
    case GameMode::Endless:
        if (hud != nullptr) {
            const bool wheelie = scoreBoostState == ScoreBoostState::Wheelie;
            hud->AnimateCloseCall(wheelie ? hud->textWheelieColor : hud->textGreenColor,
                "+" + std::to_string(p), side, wheelie, false);
        }
        break;
    default:
        break;
    }
}

void GameManager::HandleGameOver()
{
    if (InGameHUDManager* hud = InGameHUDManager::Current()) {
        hud->HandleGameOver();
    }
}

void GameManager::ShowGameOverScreen()
{
    if (InGameHUDManager* hud = InGameHUDManager::Current()) {
        hud->ShowGameOverScreen();
    }
}
