/*
 * Drives the bike: each frame it turns gas, brake and tilt into speed, lean and sideways movement,
 * and deals with the road's borders. OnFrame puts back the position kept from the last frame,
 * checks the borders, updates speed, gear and engine, then moves and rotates the bike and leaves
 * the height, handlebar, sound and camera shake to FinishFrame. Speeds are kept in metres per
 * second and converted where a rule is written in km/h. Awake has to run before Start, which uses
 * light values set there, and Start before the first frame, which divides by maxSpeed.
 */
#include "game/ride/Bike/MotorMover.h"

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorSteps.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Camera/CameraMover.h"
#include "game/ride/Camera/CameraShaker.h"
#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Kick/Kick.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Utility/SmartRealTime.h"
#include "game/ride/Utility/Utility.h"

#include "engine/anim/animator.h"
#include "engine/audio/engine_sound.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/renderer.h"
#include "engine/io/resources.h"
#include "engine/text/text_mesh.h"

#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

using engine::Mathf;
using engine::Vector3;
using motor_steps::Dt;
using motor_steps::Fraction;
using motor_steps::Kmh;

MotorMover::~MotorMover() = default;

void MotorMover::Awake()
{
    OnCreate();
}

void MotorMover::Start()
{
    // Sets maxSpeed, the divisor in HandleSpeed, so it has to run before the first frame.
    ComputeStats();
    if (GameStateManager::isLensFlareActive) {
        lensFlareTrans = RaceStandIn::Instance()->lensFlare;
    }
    if (hasSpotlight && spotLight) {
        spotLightScript = spotLight->GetComponent<engine::Light>();
        if (spotLightScript) {
            spotLightScript->SetIntensity(shortSpotLightIntensityInDark);
            spotLightScript->SetSpotAngle(65.0f);
            spotLightScript->SetRange(60.0f);
        }
        // Set up first and then switched off, in step with the Closed state given to both
        // spotlight fields below.
        spotLight->SetActive(false);
    }
    SetLightOnRenderMotor();
    spotLightState = SpotLightState::Closed;
    oldSpotLightState = SpotLightState::Closed;
    ChangeIndicatorColor();
    SetUpEngineSound();
    SetLight();
    LoadGloveHands();
}

void MotorMover::Update()
{
    OnFrame();
}
void MotorMover::FixedUpdate()
{
    OnPhysicsStep();
}
void MotorMover::OnTriggerEnter(engine::Collider* other)
{
    OnContact(other);
}

void MotorMover::OnCreate()
{
    if (!kick) {
        kick = GetComponent<::Kick>();
    }
    isCrashed = false;
    trans = transform();
    cameraMover = GetComponent<CameraMover>();
    if (engine::Camera* camera = engine::Camera::main()) {
        cameraShaker = camera->GetComponent<CameraShaker>();
    }
    // OnFrame writes this back to the transform before anything else, so without it the first
    // frame would move the bike to whatever the field held.
    lastLocalPos = transform()->localPosition();
    wheelieState = WheelieState::Charging;
    oldGasPressed = oldBrakePressed = false;
    isScrapingLeft = isScrapingRight = false;
    isHorning = false;
    // Emptied first, so running OnCreate again does not list the renderers twice.
    allRenderers.clear();
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        allRenderers.emplace_back(renderer);
    }
    curRpm = MinEngineRPM;
    curLoad = minLoad;
    curMaxEngineVolume = targetEngineVolume = maxEngineVolume;
    curEngineVolume = minEngineVolume;
    quarterWidth = halfWidth * 0.5f;
    // baseSpeed is the floor that braking, drag and border hits respect, so the bike starts at 20
    // km/h and keeps rolling without gas.
    curSpeed = baseSpeed = Kmh(20.0f);
    clutchAnimationId = engine::Animator::StringToHash("activateClutch");
    throttleAnimationId = engine::Animator::StringToHash("throttle");
    brakeAnimationId = engine::Animator::StringToHash("brake");
    longSpotLightIntensityInLight = 0.8f;
    shortSpotLightIntensityInDark = 4.2f;
    longSpotLightIntensityInDark = 4.5f;
    shortSpotLightIntensityInTunnel = 1.5f;
    longSpotLightIntensityInTunnel = 1.7f;
    IsCalculateMaxSpeed = false;
}

void MotorMover::ComputeStats()
{
    // A catalogue without the selected entry leaves the stats of a default bike (50 each).
    float power = 50.0f, handlingStat = 50.0f, brakingStat = 50.0f;
    const auto& list = MotorManager::Instance()->motorProperties;
    const int32_t index = GameStateManager::selectedMotorIndex;
    const MotorProperties* record = index >= 0 && static_cast<size_t>(index) < list.size()
        ? list[static_cast<size_t>(index)].get()
        : nullptr;
    if (record != nullptr) {
        power = record->SumPower();
        handlingStat = record->SumHandling();
        brakingStat = record->SumBraking();
        eventName = record->soundEventName;
    } else {
        // Also reached when the catalogue has the index but holds a null entry. The race goes on
        // with the default stats, and eventName keeps its earlier value.
        engine::Debug::LogError("MotorMover: no bike at catalogue index " + std::to_string(index));
    }
    const float k = GameStateManager::oneOverMsToKmhFactor;
    // With the default 50 for each stat: top speed 50 * 0.9 + 84 = 129 km/h, handling 50 * 5 + 300
    // = 550, and braking 50 * 0.55 + 12 = 39.5 km/h lost per second. Acceleration is derived from
    // maxSpeed, so this line must stay before the next; more power raises both.
    maxSpeed = k * (power * 0.9f + 84.0f);
    maxAcceleration = maxSpeed * FinalGearRatio * EngineTorqueConstant * mSpeedTorqueCoeff / 140.0f;
    handling = handlingStat * 5.0f + 300.0f;
    braking = k * (brakingStat * 0.55f + 12.0f);
    IsCalculateMaxSpeed = true;
}

float MotorMover::GetSpeedKmh() const
{
    return curSpeed * GameStateManager::msToKmhFactor;
}
Vector3 MotorMover::GetPosition() const
{
    return transform()->position();
}
float MotorMover::GetPosX() const
{
    return transform()->position().x;
}
float MotorMover::GetPosZ() const
{
    return transform()->position().z;
}
float MotorMover::GetHorizontal() const
{
    return InputController::Instance()->tilt;
}
bool MotorMover::GasPressed()
{
    return InputController::Instance()->gasPressed;
}
bool MotorMover::BrakePressed()
{
    return InputController::Instance()->brakePressed;
}

void MotorMover::HornPressed()
{
    isHorning = true;
    AudioManager::Instance()->PlayMotorHorn();
}

void MotorMover::HornReleased()
{
    isHorning = false;
    AudioManager::Instance()->StopMotorHorn();
}

// ---------------------------------------------------------------------------------------------
// The frame.

void MotorMover::RearmBorderHit()
{
    // HandleBorders puts the bike half a halfWidth inside the border, and the hit is armed again
    // only beyond two halfWidths. With halfWidth 0.4 that is 0.2 against 0.8, so a bike rubbing
    // along the edge does not hit it again each frame. Until then HandleSpeed ignores the gas as
    // well.
    if (!canPlayHit) {
        const float x = transform()->position().x;
        if (x > GameStateManager::terrainLeftBorder + 2.0f * halfWidth
            && x < GameStateManager::terrainRightBorder - 2.0f * halfWidth) {
            canPlayHit = true;
        }
    }
}

float MotorMover::ScrapeAndTiltDrag()
{
    AudioManager* audio = AudioManager::Instance();
    // Reads the flags HandleBorders has just set, so it must run after it in the frame. Outside
    // the Running state the scrape stops even at the border.
    if (GameStateManager::gameState == GameState::Running && (isScrapingLeft || isScrapingRight)) {
        audio->PlayMetalScrapeLoop();
    } else {
        audio->StopMetalScrapeLoop();
    }
    const float tilt = GetHorizontal();
    // Leaning costs acceleration, more so at speed: at 100 km/h with tilt 0.5 the factor is 1 -
    // 0.5 * 0.5 = 0.75, and from 200 km/h a tilt of 1 brings it to 0. HandleSpeed applies it to
    // the gas alone, not to brake or drag.
    curTiltEffectOnSpeed = 1.0f - Mathf::Min(1.0f, GetSpeedKmh() * 0.005f) * std::fabs(tilt);
    return tilt;
}

void MotorMover::OnFrame()
{
    RaceStandIn* race = RaceStandIn::Instance();
    if (GameStateManager::gameState == GameState::Finished) {
        // After the finish the bike normally just idles down. The frame carries on only while the
        // game-over panel is up and the bike has neither crashed nor completed the level, and then
        // without a wheelie.
        if (isCrashed || race->isLevelCompleted || !race->isPanelGameOverActive) {
            IdleDown();
            return;
        }
        EndWheelie();
    }
    if (GameStateManager::gameMode == GameMode::Dual && race->isFirstCountdown) {
        return;
    }
    engine::Transform* self = transform();
    // Undoes the height shift FinishFrame made last frame; otherwise it would add up frame after
    // frame. It also overwrites a position set from elsewhere unless lastLocalPos is set too.
    self->SetLocalPosition(lastLocalPos);
    isScrapingLeft = isScrapingRight = false;

    const float left = GameStateManager::terrainLeftBorder;
    const float right = GameStateManager::terrainRightBorder;
    RearmBorderHit();
    // False means the bike has just crashed, so the rest of the frame must not move it.
    if (!HandleBorders(true)) {
        return;
    }
    const float tilt = ScrapeAndTiltDrag();

    HandleSpeed();
    HandleGear();
    HandleEngineSimulation();

    // For half a second after hitting a vehicle the gas is dead and the lean is limited below.
    if (hasHitVehicle) {
        vehicleHitTimer += Dt();
        if (vehicleHitTimer > 0.5f) {
            hasHitVehicle = false;
            vehicleHitTimer = 0.0f;
        }
    }
    // In degrees. With handling 550, 15 m/s and tilt 1 this is 1.1 + 0 + 10 = 11.1; at 35 m/s it
    // is 13.1. A wheelie multiplies it by 1.8.
    float leanTarget = (handling * 0.002f + (curSpeed - 15.0f) * 0.1f + 10.0f) * tilt;
    if (wheelieState == WheelieState::Wheeling) {
        leanTarget *= 1.8f;
    }
    curMotorRotation = Mathf::Lerp(curMotorRotation, leanTarget, Fraction(motorRotationDamping));
    if (hasHitVehicle) {
        // Positive lean moves the bike toward +x. A hit marked Left therefore allows no movement
        // that way, and one marked Right none toward -x.
        if (vehicleHitLocation == HitLocation::Left) {
            curMotorRotation = Mathf::Min(curMotorRotation, 0.0f);
        } else if (vehicleHitLocation == HitLocation::Right) {
            curMotorRotation = Mathf::Max(curMotorRotation, 0.0f);
        }
    }
    // Sideways speed follows the smoothed lean, not the tilt itself: a lean of 10 gives 8 units a
    // second.
    curStrafe = curMotorRotation * 0.8f * Dt();
    Vector3 position = self->position() + Vector3{curStrafe, 0.0f, curSpeed * Dt()};
    // The limit lies 1 unit outside the borders on purpose: HandleBorders must find the bike past
    // its own, tighter limit in the next frame to crash it or let it scrape.
    position.x = Mathf::Clamp(position.x, left - 1.0f, right + 1.0f);
    self->SetPosition(position);
    // Stored before FinishFrame shifts the height, so the shift is not carried into the next
    // frame.
    lastLocalPos = self->localPosition();

    HandleDevelopmentKeys();
    HandleWheelie();

    self->SetLocalRotation(engine::Quaternion::Euler(-curWheelieValue, 0.0f, -curMotorRotation * 0.8f));
    FinishFrame(tilt);
}

void MotorMover::FinishFrame(float tilt)
{
    engine::Transform* self = transform();
    // Lowers the bike by the current height of wheeliePos: if that point is at 0.3, the bike goes
    // down by 0.3. The rotation must already be set for this frame.
    if (wheeliePos) {
        Vector3 local = self->localPosition();
        local.y -= wheeliePos->position().y;
        self->SetLocalPosition(local);
    }
    handleRotateAmount = Mathf::Lerp(handleRotateAmount, tilt * 10.0f, Fraction(10.0f));
    if (handleWheelTrans) {
        handleWheelTrans->SetLocalRotation(rotateHandleAroundZ
                ? engine::Quaternion::Euler(0.0f, 0.0f, handleRotateAmount)
                : engine::Quaternion::Euler(0.0f, handleRotateAmount, 0.0f));
    }
    HandleEngineLoadAndSound();

    const float kmh = GetSpeedKmh();
    // Braking builds up extra shake toward five times the speed above 20 km/h, so toward 500 at
    // 120 km/h. Letting go of the brake drops it to 0 at once instead of easing it out.
    if (BrakePressed()) {
        curShakeWithBrake = Mathf::Lerp(curShakeWithBrake, (kmh - 20.0f) * 5.0f, Fraction(1.0f));
    } else {
        curShakeWithBrake = 0.0f;
    }
    if (cameraShaker) {
        cameraShaker->ShakeWithSpeed(curShakeWithBrake + kmh);
    }

    // Braking and drag stop at baseSpeed, so with the 20 km/h from OnCreate they do not lead here
    // by themselves.
    if (curSpeed < Kmh(3.0f)) {
        isCrashed = true;
        ResetMotor(false);
    }
}

// Returns false only after a crash. Otherwise a bike past the limit is put back on it, and its
// tilt decides whether it scrapes. With a right border at 5 and halfWidth 0.4 the limit is 4.8.
// Passing false for `mayCrash` gives the put-back at any speed.
bool MotorMover::HandleBorders(bool mayCrash)
{
    engine::Transform* self = transform();
    const Vector3 position = self->position();
    const float right = GameStateManager::terrainRightBorder - quarterWidth;
    const float left = GameStateManager::terrainLeftBorder + quarterWidth;
    const bool overRight = position.x > right;
    if (!overRight && position.x >= left) {
        return true;
    }
    if (mayCrash && GetSpeedKmh() > GameStateManager::minOvertakeSpeed
        && GameStateManager::motorState == MotorState::Going
        && GameStateManager::gameMode != GameMode::Dual) {
        Crash();
        return false;
    }
    EndWheelie();
    self->SetPosition(Vector3{overRight ? right : left, 0.0f, position.z});
    // The sound, speed loss and shake come once per contact, since canPlayHit stays false until
    // RearmBorderHit sets it. The loss is 13 km/h but stops at baseSpeed: 30 km/h becomes 20, not
    // 17.
    if (canPlayHit) {
        AudioManager::Instance()->PlayCarImpact();
        curSpeed = Mathf::Max(baseSpeed, curSpeed - Kmh(13.0f));
        canPlayHit = false;
        if (cameraShaker) {
            cameraShaker->CrashWithSpeed(GetSpeedKmh());
        }
    }
    const float tilt = GetHorizontal();
    // The scrape needs the rider to keep steering into the border, and crossroads have none.
    if (!GameStateManager::isInCrossroad) {
        if (overRight && tilt > 0.0f) {
            isScrapingRight = true;
        } else if (!overRight && tilt < 0.0f) {
            isScrapingLeft = true;
        }
    }
    return true;
}

void MotorMover::HandleSpeed()
{
    const bool wheeling = wheelieState == WheelieState::Wheeling;
    // Brake wins over gas while the bike is above baseSpeed; at baseSpeed the gas works even with
    // the brake held. In a wheelie the brake has a tenth of its force.
    if (BrakePressed() && curSpeed > baseSpeed) {
        curSpeed = Mathf::Max(baseSpeed, curSpeed - braking * Dt() * (wheeling ? 0.1f : 1.0f));
    } else if (GasPressed() && !changingGear && canPlayHit && !hasHitVehicle) {
        // A gear outside the table gives ratio 0, so the gas adds nothing.
        const float ratio = curGear >= 0 && static_cast<size_t>(curGear) < GearRatio.size()
            ? GearRatio[static_cast<size_t>(curGear)]
            : 0.0f;
        // The first factor weakens the gas as speed rises: 1 at standstill, 0.65 at half of
        // maxSpeed, 0.3 at maxSpeed. It does not reach 0, so the cap on the next line is what
        // holds the top speed.
        curSpeed += (1.0f - 0.7f * curSpeed / maxSpeed) * mEngineProducedTorque * ratio * maxAcceleration
            * Dt() * curTiltEffectOnSpeed * (wheeling ? 2.5f : 1.0f);
        curSpeed = Mathf::Min(curSpeed, maxSpeed);
    }
    // A drag of 3 km/h per second works against the gas too, but pauses during a gear change.
    if (curSpeed > baseSpeed && !changingGear) {
        curSpeed = Mathf::Max(baseSpeed, curSpeed - Kmh(3.0f) * Dt());
    }
}

void MotorMover::HandleDevelopmentKeys()
{
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::W)) {
        StartWheelie();
    }
    if (Input::GetKeyUp(KeyCode::W)) {
        EndWheelie();
    }
    // The horn keys go to the race's registered bike, or to this one when there is none; the
    // wheelie and gear keys act on this bike.
    MotorMover* raceBike = RaceStandIn::Instance()->motorMover.get();
    if (raceBike == nullptr) {
        raceBike = this;
    }
    if (Input::GetKeyDown(KeyCode::R)) {
        raceBike->HornPressed();
    }
    if (Input::GetKeyUp(KeyCode::R)) {
        raceBike->HornReleased();
    }
    if (ControllerStates::gearType == GearType::Manual) {
        if (Input::GetKeyDown(KeyCode::A)) {
            ShiftGear(curGear + 1);
        }
        if (Input::GetKeyDown(KeyCode::Z)) {
            ShiftGear(curGear - 1);
        }
    }
    // The arrows hold the input's steer buttons, the left throttle and the left brake.
    using Handler = void (InputController::*)();
    struct ArrowKey {
        KeyCode key;
        Handler press, release;
    };
    static constexpr ArrowKey arrows[] = {
        {KeyCode::LeftArrow, &InputController::OnLeftButtonPressed, &InputController::OnLeftButtonReleased},
        {KeyCode::RightArrow, &InputController::OnRightButtonPressed,
            &InputController::OnRightButtonReleased},
        {KeyCode::UpArrow, &InputController::OnLeftThrottlePressed, &InputController::OnLeftThrottleReleased},
        {KeyCode::DownArrow, &InputController::OnLeftBrakePressed, &InputController::OnLeftBrakeReleased},
    };
    InputController* input = InputController::Instance();
    // Press and release are separate calls, so each entry needs both handlers or a button would
    // stay held after its key is let go.
    for (const ArrowKey& arrow : arrows) {
        if (Input::GetKeyDown(arrow.key)) {
            (input->*arrow.press)();
        }
        if (Input::GetKeyUp(arrow.key)) {
            (input->*arrow.release)();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Gloves.

void MotorMover::LoadGloveHands()
{
    // Glove indices start at 0 and the material names at 1, so index 0 loads GloveMat1. If there
    // is no such material the hands keep the one they have.
    const std::string path = "_GloveMats/GloveMat" + std::to_string(Globals::selectedGloveIndex + 1);
    auto* material = engine::Resources::Load<engine::Material>(path);
    if (material == nullptr) {
        return;
    }
    // A copy, so later changes to the hands' material do not reach the loaded resource. Both hands
    // share it.
    auto shared = std::make_shared<engine::Material>(*material);
    if (!leftHandMesh) {
        engine::Debug::LogError("leftHandMesh is null.");
    } else if (auto* renderer = leftHandMesh->GetComponent<engine::Renderer>()) {
        renderer->SetSharedMaterial(shared);
    }
    if (rightHandMesh) {
        if (auto* renderer = rightHandMesh->GetComponent<engine::Renderer>()) {
            renderer->SetSharedMaterial(shared);
        }
    }
}
