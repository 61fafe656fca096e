#pragma once
// The time trial: the clock (the race manager's time left) starts at 35 s, the road is cut into
// laps whose lengths follow from the bike's top speed and catalogue index, each finished lap adds
// a time bonus, the traffic density runs through a cycle of six slots, and in every odd slot one
// booster is placed ahead of the bike. One per race scene, made by the race manager from the
// template "TimeTrial/TimeTrialManager" (RegisterTemplates). Runs per frame, only while the race
// is Running. Main thread only.

#include "game/modes/TimeTrialMode/TimeTrialConfig.h"

#include "framework/Core/Patterns/SingletonScene.h"

#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <string_view>

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine
class BoosterItem;
class MotorMover;

class TimeTrailManager : public Zarvo::SingletonScene<TimeTrailManager> {
public:
    static constexpr std::string_view kTemplatePath = "TimeTrial/TimeTrialManager";
    static constexpr float kStartTime = 35.0f;
    // The bonus of every lap in the player's first game.
    static constexpr float kFirstGameBonus = 15.0f;
    static constexpr float kBoosterAhead = 400.0f;
    static constexpr float kBoosterSide = 1.5f;
    // The shortest lap, in metres: a tuning that leaves a lap no length gets this one instead, so
    // a lap always takes riding to finish.
    static constexpr float kMinLapLength = 100.0f;

    TimeTrailManager() = default;
    TimeTrailManager(const TimeTrailManager&) = default;
    ~TimeTrailManager() override = default;

    // The time-trial manager of the running race scene, or nullptr; never creates one.
    static TimeTrailManager* Current();
    // Registers the manager's template (with the tuning read from the content folder) and the
    // templates of its lap line, booster and hit effect.
    static void RegisterTemplates();

    // Starts the set-up: it completes once the bike's top speed is known.
    void Initialized();
    void Update() override;

    // Adds to the race manager's time left.
    void IncreaseTime(float seconds);
    // Moves the hit effect to the bike and plays it.
    void PlayVfxHit();

    // The length in metres of lap `lap` (from 1) for this race's bike; never below kMinLapLength.
    float LapLength(int32_t lap) const;

    int32_t CurrentLap() const { return _currentLap; }
    float OldLap() const { return _oldLap; }
    float NextLap() const { return _nextLap; }

    // Set on the template.
    TimeTrialConfig _config;
    engine::Ref<engine::GameObject> _lineTemplate;
    engine::Ref<engine::GameObject> _boosterTemplate;
    engine::Ref<engine::GameObject> _hitVfxTemplate;

    float _nextLap = 0.0f;
    float _oldLap = 0.0f;
    int32_t _currentLap = 1;
    bool _finishCurrentLap = false;
    float _currentDensity = 0.0f;
    int32_t currentTrafficDensityIndex = 0;
    int32_t _currentMotorIndex = 0;
    float _maxVelocity = 220.0f;
    engine::Ref<MotorMover> _currentMotorMover;
    bool isStart = false;
    engine::Ref<engine::GameObject> _currentLine;
    float _timePlayMode = 0.0f;
    float _bonusTime = 0.0f;
    bool _inSpawnBoosterZone = false;
    bool _isSpawnBooster = false;
    engine::Ref<BoosterItem> _booster;
    engine::Ref<engine::ParticleSystem> _hitVfx;
    bool checkFirstLevel = false;

private:
    engine::Routine WaitForTopSpeed();
    void SetUpRace();
    void FinishOneLap();
    void UpdateDensity();
    void BoosterSpawn();
    void PlaceLine();
    // "+{0}s" with the seconds, in the HUD's green at the centre.
    static void ShowBonus(float seconds);

    friend class BoosterItem;
};
