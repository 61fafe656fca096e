#pragma once
// The rules of one race: one per race scene, destroyed with it. When it is created it resets the
// race counters, spawns the player's bike, places the finish line or starts the clock, picks the
// traffic segment and sets the road borders. Every physics step it adds to the score, runs the
// race timers and applies the running mode's end rules: the time trial's clock, the versus race's
// finish distance, the endless mode's idle rule and the career mission. Traffic cars report near
// misses to it (CloseCall). Main thread only.

#include "game/ride/Data/GameTypes.h"

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "framework/Core/Patterns/SingletonScene.h"

#include <cstdint>
#include <memory>

class CampaignLevelData;
class VersusRaceInfo;
class MotorMover;

class GameManager : public Zarvo::SingletonScene<GameManager> {
public:
    GameManager() = default;
    GameManager(const GameManager&) = default;
    ~GameManager() override = default;

    // The race manager of the running race scene, or nullptr; never creates one.
    static GameManager* Current();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    // The police chase's frame (GameManagerPolice.cpp).
    void Update() override;

    // The player's bike of this race.
    ::MotorMover* MotorMover() const { return _motorMover.get(); }
    float GetScore() const { return score; }
    // A traffic car was passed closely, on the bike's left when `isLeft`.
    void CloseCall(bool isLeft);
    // The finish of a career and of a versus race; each acts once.
    void FinishMission();
    void FinishDual();
    // Writes the race's flags where the bike, the input and the traffic read them (RaceStandIn).
    void LinkStandIn() const;

    // Set in the race scene.
    engine::Ref<engine::GameObject> finishLineTemplate;
    engine::Ref<engine::GameObject> dualLineTemplate;

    float score = 0.0f;
    bool isOnFirstCountdown = true;
    int32_t countKickTraffic = 0;
    int32_t combo = 0;
    int32_t overtakeCount = 0;
    float maxSpeedAchieved = 0.0f;
    float distanceInMeters = 0.0f;
    float totalWheelieTimer = 0.0f;
    ScoreBoostState scoreBoostState = ScoreBoostState::None;
    float curHighSpeedTimer = 0.0f;
    float totalHighSpeedTimer = 0.0f;
    float curOpposingLaneTimer = 0.0f;
    float totalOpposingLaneTimer = 0.0f;
    float timeLeft = 0.0f;
    float gamePlayTime = 0.0f;
    float comboTimer = 3.5f;
    float endlessNonThrottleTime = 0.0f;
    float speedOnCrash = 0.0f;
    float startDistanceToFinish = 0.0f;
    float distanceToFinish = 0.0f;
    bool isLevelCompleted = false;
    bool hasCompletedMissionSuccess = false;
    float timeLimitIngame = 0.0f;
    float topSpeedIngame = 0.0f;
    float maintainSecIngame = 0.0f;
    int32_t pointMission = 0;
    EStar starMission = EStar::None;
    int32_t rewardMission = 0;
    int32_t wheelieCount = 0;
    bool isWheelieSessionStarted = false;
    bool wheelieStart = false;
    engine::Ref<::MotorMover> _motorMover;
    int32_t InitValue = 0;
    int32_t TargetValue = 0;

    // The campaign level of a career race: the campaign's current level unless one is handed in
    // before the race wakes.
    std::shared_ptr<CampaignLevelData> currentLevel;
    // The versus standings and ladder read by a versus race's result, until the versus race's
    // controller provides them.
    std::shared_ptr<VersusRaceInfo> versusRace;

    // --- Police chase (GameManagerPolice.cpp). ---
    void InitLevelPolice();
    void SpawnPlayer();
    // A police unit was knocked out.
    void CrashPolice();
    void AddPointKnock(int32_t value);
    void UpdateStar(int32_t pointPlayer);
    void UpdateTimeSpawnPoliceCar();
    void UpdatePointDistance(float value);
    // The wanted level, 1 to 5, of a point total.
    static int32_t WantedLevel(int32_t points);
    int32_t currentPoliceCount() const { return currentPoliceCount_; }
    void SetCurrentPoliceCount(int32_t value) { currentPoliceCount_ = value; }
    int32_t starPlayer() const { return starPlayer_; }
    void SetStarPlayer(int32_t value) { starPlayer_ = value; }
    int32_t pointKnock() const { return pointKnock_; }
    void SetPointKnock(int32_t value) { pointKnock_ = value; }

    bool targetRightPlayer = true;
    int32_t pointDistance = 0;
    float firstDelaySpawnPolice = 5.0f;
    float delaySpawnPoliceMoto = 3.5f;
    float timerSpawnPoliceMoto = 0.0f;
    float firstDelaySpawnPoliceCar = 15.0f;
    float delaySpawnPoliceCar = 12.0f;
    float currentDelaySpawnPoliceCar = 12.0f;
    float timerSpawnPoliceCar = 0.0f;
    bool isStartLevelPolice = false;

    // The points of a near miss at `kmh` with the combo already counted, before the wheelie and
    // opposite-lane doublings.
    static int32_t CloseCallPoints(float kmh, int32_t combo);
    // The score a step adds at `kmh` for the boost class, fast and opposite-lane flags.
    static float StepScore(float kmh, ScoreBoostState boost, bool fast, bool opposite, bool endless);

private:
    void ResetFields();
    // The selected bike's template from `folder`, at the start point.
    void SpawnBike(const char* folder);
    void SetUpFinish();
    // The time trial's manager from its template, as a child of this object.
    void SetUpTimeTrial();
    void SetUpTraffic();
    void StepRunning(float dt);
    void StepMission(float dt, float v);
    // Shows (current, target) on the mission bar; Mark tells it the mission is done.
    void ShowMission(int32_t current, int32_t target);
    void MarkMission();
    engine::Routine TimeUpLater();
    engine::Routine FinishMissionLater();
    engine::Routine FinishDualLater();
    // The HUD manager's game-over routine and result screens.
    static void HandleGameOver();
    static void ShowGameOverScreen();
    void SpawnPoliceMoto();
    void SpawnPoliceCar();
    // The knock-out and distance points together, stopping at the largest integer.
    int32_t ChasePoints() const;

    int32_t currentPoliceCount_ = 0;
    int32_t starPlayer_ = 0;
    int32_t pointKnock_ = 0;
};
