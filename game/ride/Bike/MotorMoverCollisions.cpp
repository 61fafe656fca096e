// The bike meeting traffic and the computer-driven bikes, its crash, its reset and the blinking
// that makes it briefly untouchable afterwards.

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/MotorSteps.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Camera/CameraMover.h"
#include "game/ride/Camera/CameraShaker.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Road/TerrainManager.h"
#include "game/ride/Traffic/TrafficMover.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"

#include <algorithm>

using motor_steps::Kmh;

namespace {

// The x a crashed bike is put back at, negated when driving on the left.
constexpr float kStartX = 1.48092f;
constexpr float kBlinkStep = 0.12f;
// Blinking sets the renderers 14 times, 0.12 s apart, and waits one more step: 15 * 0.12 = 1.8 s
// in all.
constexpr int32_t kBlinkToggles = 13;
// Taken off the car's speed, not the bike's: beside a car doing 60 km/h the bike leaves at 56, and
// after running into its rear at 47.
constexpr float kSideDecreaseKmh = 4.0f;
constexpr float kRearDecreaseKmh = 13.0f;
constexpr float kSurvivableKmh = 50.0f;
constexpr float kPlacementGap = 0.1f;

} // namespace

// Sorts a contact by tag and then by position along z. The order matters: an oncoming car crashes
// the bike before its position or speed is looked at, even in Dual mode.
void MotorMover::OnContact(engine::Collider* collider)
{
    if (collider == nullptr || GameStateManager::gameState == GameState::Finished
        || GameStateManager::motorState == MotorState::Blinking) {
        return;
    }
    engine::GameObject* other = collider->gameObject();
    if (other->CompareTag("MotoCollider")) {
        HitBotAI();
        return;
    }
    if (!other->CompareTag("TrafficVehicle")) {
        return;
    }
    TrafficMover* car = other->GetComponent<TrafficMover>();
    if (car == nullptr || car->isHitKickting) {
        return;
    }
    if (car->isOnOppositeLane) {
        Crash();
        return;
    }
    const float bikeZ = transform()->localPosition().z;
    const float carFront = car->GetPosZ() + car->frontLength;
    // The car's front is already behind the bike's own z, so the car is removed and the bike keeps
    // its speed.
    if (carFront < bikeZ) {
        car->Deactivate(true);
        return;
    }
    // A car whose front lies between the bike's z and the bike's front counts as alongside; one
    // reaching further ahead costs the larger loss.
    const float decrease = carFront < bikeZ + frontLength ? kSideDecreaseKmh : kRearDecreaseKmh;
    // The limit is relative: behind a car doing 60 km/h the bike survives up to 110 and crashes
    // above that. In Dual mode no car going the same way crashes it.
    if (curSpeed <= car->curSpeed + Kmh(kSurvivableKmh) || GameStateManager::gameMode == GameMode::Dual) {
        HitTrafficSlowly(car, decrease);
    } else {
        Crash();
    }
}

void MotorMover::HitTrafficSlowly(TrafficMover* car, float speedDecreaseKmh)
{
    // The shaker gets the speed of the impact, so this has to come before curSpeed is cut.
    if (cameraShaker) {
        cameraShaker->CrashWithSpeed(GetSpeedKmh());
    }
    AudioManager* audio = AudioManager::Instance();
    audio->PlayCarImpact();
    audio->PlayHorn(car->hornType);
    hasHitVehicle = true;
    // The bike drops below the car's speed so that the two separate again; the floor at zero keeps
    // a nearly standing car from sending it backwards.
    curSpeed = std::max(car->curSpeed - Kmh(speedDecreaseKmh), 0.0f);
    car->hasBeenHit = true;

    engine::Vector3 position = transform()->localPosition();
    const float carZ = car->GetPosZ();
    const float carX = car->GetPosX();
    // Back needs the middle of the bike's front length to be short of the car's rear end.
    // Otherwise the bike goes to the side it is on, and an equal x counts as left. This test is
    // separate from the one in OnContact that chose the speed loss.
    if (position.z + frontLength * 0.5f < carZ - car->frontLength) {
        vehicleHitLocation = HitLocation::Back;
        // Each placement leaves a gap of 0.1 between the two outlines, so the bike no longer
        // overlaps the car, and sets y to zero, which drops any wheelie height.
        position = {position.x, 0.0f, carZ - car->frontLength - frontLength - kPlacementGap};
    } else if (position.x > carX) {
        vehicleHitLocation = HitLocation::Right;
        position = {carX + car->halfWidth + halfWidth + kPlacementGap, 0.0f, position.z};
    } else {
        vehicleHitLocation = HitLocation::Left;
        position = {carX - car->halfWidth - halfWidth - kPlacementGap, 0.0f, position.z};
    }
    // The frame starts from lastLocalPos: the placement has to survive the next frame.
    transform()->SetLocalPosition(position);
    lastLocalPos = position;
    EndWheelie();
}

// Unlike a traffic car, another bike changes neither speed nor position here.
void MotorMover::HitBotAI()
{
    if (cameraShaker) {
        cameraShaker->CrashWithSpeed(GetSpeedKmh());
    }
    AudioManager::Instance()->PlayCarImpact();
    hasHitVehicle = true;
    EndWheelie();
}

// Hides the bike and records the crash; isCrashed stays set until ResetMotor clears it and shows
// the renderers again. A finished race can no longer be lost to a crash.
void MotorMover::Crash()
{
    if (GameStateManager::gameState == GameState::Finished) {
        return;
    }
    isCrashed = true;
    RaceStandIn* race = RaceStandIn::Instance();
    if (InGameHUDManager* hud = InGameHUDManager::Current()) {
        hud->HandleGameOver();
        hud->StartCrashEffect();
    } else {
        ++race->crashCount;
    }
    if (cameraMover) {
        cameraMover->Push();
    }
    if (GameManager* manager = GameManager::Current()) {
        manager->speedOnCrash = GetSpeedKmh();
    } else {
        race->speedOnCrash = GetSpeedKmh();
    }
    AudioManager::Instance()->PlayCarCrash();
    ++PlayerStats::lifetimeCrashes;
    if (!InputController::Instance()->everBrakePressedInGame) {
        Globals::needToShowTutorialBrake = true;
    }
    for (const engine::Ref<engine::Renderer>& renderer : allRenderers) {
        if (renderer) {
            renderer->SetEnabled(false);
        }
    }
}

// Serves both a fresh start and a resume. Resuming keeps gear, speed and engine state and skips
// the blinking; the move back to the start x depends on isCrashed alone.
void MotorMover::ResetMotor(bool isResuming)
{
    EndWheelie();
    curWheelieValue = 0.0f;
    for (const engine::Ref<engine::Renderer>& renderer : allRenderers) {
        if (renderer) {
            renderer->SetEnabled(true);
        }
    }
    if (isCrashed) {
        engine::Vector3 position = transform()->localPosition();
        // Only x and y are reset: z stays, so the bike goes on from where it crashed.
        position = {Globals::driveOnLeft ? -kStartX : kStartX, 0.0f, position.z};
        transform()->SetLocalPosition(position);
        // The next frame starts from lastLocalPos, so without this the bike would return to the
        // crash position.
        lastLocalPos = position;
        if (cameraMover) {
            cameraMover->Reset();
        }
        isCrashed = false;
    }
    if (!isResuming) {
        // Gear 2 is the first driving gear, which GetGear shows to the player as 1.
        curGear = 2;
        curSpeed = baseSpeed;
        curRpm = MinEngineRPM;
        curLoad = minLoad;
        mEngineInertialTorque = mEngineDampingTorque = mEngineEngineRadDiff = 0.0f;
        mEngineProducedTorque = mRpmForInternalUsage = 0.0f;
        BlinkMotor();
    }
    if (Globals::graphicsQuality == GraphicsQuality::High && GameStateManager::isRaining
        && !RaceStandIn::Instance()->isMotorInTunnel) {
        AudioManager::Instance()->PlayRain();
    }
}

void MotorMover::BlinkMotor()
{
    StartRoutine(Blinking());
}

engine::Routine MotorMover::Blinking()
{
    GameStateManager::motorState = MotorState::Blinking;
    bool visible = false;
    int32_t count = 1;
    while (true) {
        co_await engine::WaitForSeconds{kBlinkStep};
        // Once the race is finished the bike stays visible while the count runs on.
        const bool on = visible || GameStateManager::gameState == GameState::Finished;
        for (const engine::Ref<engine::Renderer>& renderer : allRenderers) {
            if (renderer) {
                renderer->SetEnabled(on);
            }
        }
        if (count > kBlinkToggles) {
            break;
        }
        visible = !visible;
        ++count;
    }
    co_await engine::WaitForSeconds{kBlinkStep};
    // Ends with the bike shown whatever the last toggle was.
    for (const engine::Ref<engine::Renderer>& renderer : allRenderers) {
        if (renderer) {
            renderer->SetEnabled(true);
        }
    }
    // OnContact ignores contacts until this line has run.
    GameStateManager::motorState = MotorState::Going;
}
