/*
 * Runs a time trial on the race manager's clock. Builders make the line, booster, effect and
 * manager templates; Initialized starts a routine that waits for the bike's top speed, and
 * SetUpRace then places the first line and lets Update begin. From there each running frame checks
 * the bike's z against the next line, the play time against the density slots, and the countdown
 * to a booster. Lap lines are absolute z values that grow lap by lap. BoosterItem's trigger pays
 * its seconds into the same clock.
 */
#include "game/modes/TimeTrialMode/TimeTrailManager.h"

#include "game/modes/TimeTrialMode/BoosterItem.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Traffic/TrafficManager.h"

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/primitives.h"
#include "engine/io/data_folder.h"
#include "engine/io/format.h"
#include "engine/io/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <string>

namespace {

// These paths serve both registration and loading, so the two must stay the same string.
constexpr std::string_view kLinePath = "TimeTrial/LapLine";
constexpr std::string_view kBoosterPath = "TimeTrial/Booster";
constexpr std::string_view kHitVfxPath = "TimeTrial/HitVfx";
constexpr float kLineHeight = 0.2f;

engine::GameObject* Box(const char* name, engine::GameObject* parent, engine::Vector3 position,
    engine::Vector3 scale, engine::Color color)
{
    engine::GameObject* part = engine::Primitives::CreatePrimitive(
        engine::PrimitiveType::Cube, name, engine::Primitives::LitMaterial(color, name));
    part->transform()->SetParent(parent->transform(), false);
    part->transform()->SetLocalPosition(position);
    part->transform()->SetLocalScale(scale);
    return part;
}

// A band across the road; its first child is the line of later games, its second the wider,
// brighter line of the player's first game.
engine::GameObject* BuildLine()
{
    engine::GameObject* root = engine::GameObject::Create("LapLine");
    // SetUpRace picks the line by child index, so the order of these two calls decides which one a
    // first game shows.
    Box("Line", root, {0.0f, 0.0f, 0.0f}, {14.0f, 0.05f, 0.6f}, {1.0f, 1.0f, 1.0f, 1.0f});
    Box("FirstGameLine", root, {0.0f, 0.0f, 0.0f}, {14.0f, 0.05f, 1.2f}, {0.24f, 1.0f, 0.0f, 1.0f});
    return root;
}

engine::GameObject* BuildBooster()
{
    engine::GameObject* root = engine::GameObject::Create("Booster");
    Box("Clock", root, {0.0f, 0.8f, 0.0f}, {0.8f, 0.8f, 0.2f}, {0.24f, 1.0f, 0.0f, 1.0f});
    // Kinematic, so that its trigger meets the bike's own trigger box.
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(1.5f);
    // Centred on the clock box, and at radius 1.5 wider than it, so passing close by is enough to
    // collect it.
    trigger->SetCenter({0.0f, 0.8f, 0.0f});
    // Sits on the root because SetUpRace looks for it on the instantiated object itself.
    root->AddComponent<BoosterItem>();
    return root;
}

engine::GameObject* BuildHitVfx()
{
    engine::GameObject* root = engine::GameObject::Create("HitVfx");
    auto* particles = root->AddComponent<engine::ParticleSystem>();
    auto& main = particles->main();
    main.duration = 0.5f;
    main.loop = false;
    main.playOnAwake = false;
    main.startLifetime = {0.5f, 0.5f};
    main.startSpeed = {3.0f, 3.0f};
    main.startSize = {0.2f, 0.2f};
    main.startColor = {engine::Color{0.24f, 1.0f, 0.0f, 1.0f}};
    // No steady emission: each Play gives a single burst of 30 particles, and nothing shows before
    // the first one.
    particles->emission().rateOverTime = 0.0f;
    particles->emission().bursts = {{.time = 0.0f, .count = 30}};
    particles->shape().shapeType = engine::ParticleSystemShapeType::Sphere;
    particles->shape().radius = 0.5f;
    return root;
}

engine::GameObject* BuildManager()
{
    engine::GameObject* root = engine::GameObject::Create("TimeTrialManager");
    auto* manager = root->AddComponent<TimeTrailManager>();
    manager->_config = TimeTrialConfig::Load(engine::io::ContentFolder() / TimeTrialConfig::kContentFile);
    manager->_lineTemplate = engine::Resources::Load<engine::GameObject>(kLinePath);
    manager->_boosterTemplate = engine::Resources::Load<engine::GameObject>(kBoosterPath);
    manager->_hitVfxTemplate = engine::Resources::Load<engine::GameObject>(kHitVfxPath);
    return root;
}

} // namespace

TimeTrailManager* TimeTrailManager::Current()
{
    return engine::Object::FindObjectOfType<TimeTrailManager>();
}

void TimeTrailManager::RegisterTemplates()
{
    engine::Resources::RegisterPrefab(std::string(kLinePath), BuildLine);
    engine::Resources::RegisterPrefab(std::string(kBoosterPath), BuildBooster);
    engine::Resources::RegisterPrefab(std::string(kHitVfxPath), BuildHitVfx);
    // Registered last, since BuildManager loads the other three by path and finds them whenever it
    // runs.
    engine::Resources::RegisterPrefab(std::string(kTemplatePath), BuildManager);
}

void TimeTrailManager::Initialized()
{
    checkFirstLevel = !GameData::IsCompletedFirstLevelGame();
    _currentLap = 1;
    _currentMotorIndex = GameStateManager::selectedMotorIndex;
    _finishCurrentLap = false;
    GameManager* race = GameManager::Current();
    _currentMotorMover = race != nullptr ? race->MotorMover() : nullptr;
    // Lap lengths depend on the top speed, which may not be worked out yet, so the rest of the
    // set-up is left to the routine.
    StartRoutine(WaitForTopSpeed());
}

engine::Routine TimeTrailManager::WaitForTopSpeed()
{
    // Waits without a time limit, both for a bike to exist and for its top speed to be calculated.
    while (!_currentMotorMover || !_currentMotorMover->IsCalculateMaxSpeed) {
        co_await engine::NextFrame{};
        if (!_currentMotorMover) {
            // The race may hand its bike over after this manager was made.
            GameManager* race = GameManager::Current();
            _currentMotorMover = race != nullptr ? race->MotorMover() : nullptr;
        }
    }
    co_await engine::NextFrame{};
    // The bike may have been destroyed during the extra frame, and SetUpRace uses it without a
    // null check.
    if (_currentMotorMover) {
        SetUpRace();
    }
}

float TimeTrailManager::LapLength(int32_t lap) const
{
    // The tuning answers in kilometres: 0.5 becomes 500 m, while 0.05 becomes 50 m and is raised
    // to 100 below.
    const float metres = _config.CalculateNextLap(_maxVelocity, _currentMotorIndex, lap) * 1000.0f;
    // Also catches a length that is not a number.
    if (!(metres >= kMinLapLength)) {
        return kMinLapLength;
    }
    return metres;
}

void TimeTrailManager::SetUpRace()
{
    MotorMover* bike = _currentMotorMover.get();
    // Must come before the first LapLength call, which reads this field.
    _maxVelocity = bike->maxSpeed * GameStateManager::msToKmhFactor;
    _oldLap = 0.0f;
    // Tests the raw tuning value, because LapLength has already raised a short lap to the minimum.
    if (_config.CalculateNextLap(_maxVelocity, _currentMotorIndex, 1) * 1000.0f < kMinLapLength) {
        engine::Debug::LogWarning("Time trial: the tuning leaves the first lap shorter than "
            + engine::FloatToString(kMinLapLength) + " m; laps are at least that long");
    }
    _nextLap = LapLength(1);
    if (GameManager* race = GameManager::Current()) {
        // Replaces whatever time the race manager had, whereas bonuses are added to it.
        race->timeLeft = kStartTime;
    }

    // A repeated set-up would otherwise leave the previous line on the road.
    if (_currentLine) {
        engine::Object::Destroy(_currentLine.get());
        _currentLine = nullptr;
    }
    if (const engine::GameObject* boosterTemplate = _boosterTemplate.get()) {
        engine::GameObject* booster = engine::Object::Instantiate(boosterTemplate);
        // Stays hidden until BoosterSpawn gives it a place; this one object is reused for each
        // spawn.
        booster->SetActive(false);
        _booster = booster->GetComponent<BoosterItem>();
    }
    if (const engine::GameObject* vfxTemplate = _hitVfxTemplate.get()) {
        engine::GameObject* vfx = engine::Object::Instantiate(vfxTemplate, bike->transform());
        _hitVfx = vfx->GetComponent<engine::ParticleSystem>();
    }
    if (const engine::GameObject* lineTemplate = _lineTemplate.get()) {
        engine::GameObject* line = engine::Object::Instantiate(lineTemplate, transform());
        _currentLine = line;
        // Needs _nextLap, set above.
        PlaceLine();
        engine::Transform* lineTransform = line->transform();
        if (lineTransform->childCount() >= 2) {
            // Exactly one of the two bands is left active.
            lineTransform->GetChild(0)->gameObject()->SetActive(!checkFirstLevel);
            lineTransform->GetChild(1)->gameObject()->SetActive(checkFirstLevel);
        }
    }
    _timePlayMode = 0.0f;
    _bonusTime = 0.0f;
    _inSpawnBoosterZone = false;
    _isSpawnBooster = false;
    _currentDensity = -1.0f;
    // Set last, as Update does nothing until then and so never works on a half-built race.
    isStart = true;
}

void TimeTrailManager::PlaceLine()
{
    if (engine::GameObject* line = _currentLine.get()) {
        // Local to the manager, while the finish test uses the bike's own z; the two agree as long
        // as the manager stays at the origin.
        line->transform()->SetLocalPosition({0.0f, kLineHeight, _nextLap});
    }
}

void TimeTrailManager::Update()
{
    if (GameStateManager::gameState != GameState::Running || !isStart) {
        return;
    }
    _timePlayMode += engine::Time::deltaTime();
    const MotorMover* bike = _currentMotorMover.get();
    // At most one lap is finished per frame; a bike already past the following line finishes that
    // lap on the next frame.
    if (bike != nullptr && !_finishCurrentLap && bike->GetPosZ() >= _nextLap) {
        FinishOneLap();
    }
    // Runs before the countdown, so a newly entered slot has its own spawn time set before any is
    // taken off.
    UpdateDensity();
    if (_inSpawnBoosterZone && !_isSpawnBooster) {
        _bonusTime -= engine::Time::deltaTime();
        if (_bonusTime <= 0.0f) {
            // Marked before the attempt, so a spawn that finds no booster or bike is not tried
            // again in this slot.
            _isSpawnBooster = true;
            BoosterSpawn();
        }
    }
}

void TimeTrailManager::UpdateDensity()
{
    const int32_t slot = _config.Slot(_timePlayMode);
    // The index is the slot plus one, so its initial 0 matches no slot from 0 up and the first
    // update sends a density.
    if (slot + 1 == currentTrafficDensityIndex) {
        return;
    }
    currentTrafficDensityIndex = slot + 1;
    _currentDensity = _config.GetTrafficDensity(_timePlayMode);
    if (TrafficManager* traffic = engine::Object::FindObjectOfType<TrafficManager>()) {
        traffic->UpdateTrafficDensity(_currentDensity);
    }
    // Slots 1, 3 and 5 get a booster. Clearing the flag on each slot change allows one spawn per
    // odd slot.
    _inSpawnBoosterZone = slot % 2 == 1;
    _isSpawnBooster = false;
    _bonusTime = TimeTrialConfig::SpawnTime();
    engine::Debug::Log("Update traffic density index: " + std::to_string(currentTrafficDensityIndex)
        + " at time: " + engine::FloatToString(_timePlayMode));
}

void TimeTrailManager::FinishOneLap()
{
    _finishCurrentLap = true;
    const int32_t finished = _currentLap;
    // The first game has a fixed bonus; later games take it from the tuning.
    const float bonus = checkFirstLevel ? kFirstGameBonus : _config.TimeBonus();
    IncreaseTime(bonus);
    ShowBonus(bonus);
    _currentLap = finished + 1;
    _oldLap = _nextLap;
    // Adds to the old line instead of replacing it: with a line at 500 m and a next lap of 600 m,
    // the new line is at 1100 m.
    _nextLap += LapLength(finished + 1);
    if (checkFirstLevel) {
        // In the first game the length counts twice, so the same lap would end at 1700 m.
        _nextLap += LapLength(finished + 1);
    }
    PlaceLine();
    _finishCurrentLap = false;
}

void TimeTrailManager::IncreaseTime(float seconds)
{
    if (GameManager* race = GameManager::Current()) {
        race->timeLeft += seconds;
    }
}

void TimeTrailManager::PlayVfxHit()
{
    engine::ParticleSystem* vfx = _hitVfx.get();
    const MotorMover* bike = _currentMotorMover.get();
    if (vfx == nullptr) {
        return;
    }
    if (bike != nullptr) {
        // Without a bike the effect still plays, at its last position.
        vfx->transform()->SetPosition(bike->transform()->position());
    }
    vfx->Play();
}

void TimeTrailManager::BoosterSpawn()
{
    BoosterItem* booster = _booster.get();
    const MotorMover* bike = _currentMotorMover.get();
    if (booster == nullptr || bike == nullptr) {
        return;
    }
    const engine::Vector3 at = bike->transform()->position();
    // The integer range leaves out its upper bound, so the draw is 0 or 1 and picks a side.
    const float side = engine::Random::Range(0, 2) == 0 ? kBoosterSide : -kBoosterSide;
    // A bike at x 1, z 1000 gets its booster at x 2.5 or -0.5, z 1400. An uncollected one is
    // simply moved from its old place.
    booster->transform()->SetPosition({at.x + side, at.y, at.z + kBoosterAhead});
    booster->gameObject()->SetActive(true);
    // Without this a booster collected earlier would ignore the bike at its new place.
    booster->ResetBooster();
    engine::Debug::Log("Spawn Booster at time: " + engine::FloatToString(_timePlayMode));
}

void TimeTrailManager::ShowBonus(float seconds)
{
    if (InGameHUDManager* hud = InGameHUDManager::Current()) {
        hud->AnimateCloseCall(
            hud->textGreenColor, engine::Format("+{0}s", {seconds}), CloseCallLocation::Center, false, false);
    }
}

void BoosterItem::OnTriggerEnter(engine::Collider* other)
{
    // The collider's own object must carry the MotorMover, so traffic and scenery do not use the
    // booster up.
    if (_isInteractWithPlayer || other == nullptr || other->GetComponent<MotorMover>() == nullptr) {
        return;
    }
    // The booster stays active after the pickup, so this flag is what keeps a second entry from
    // paying again.
    _isInteractWithPlayer = true;
    if (GameManager* race = GameManager::Current()) {
        race->timeLeft += _boostTime;
    }
    if (TimeTrailManager* manager = TimeTrailManager::Current()) {
        manager->PlayVfxHit();
    }
    TimeTrailManager::ShowBonus(_boostTime);
}
