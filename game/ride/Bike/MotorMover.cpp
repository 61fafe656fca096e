#include "game/ride/Bike/MotorMover.h"

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Input/InputController.h"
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

namespace {

float Dt()
{
    return engine::Time::deltaTime();
}
float Kmh(float kmh)
{
    return kmh * GameStateManager::oneOverMsToKmhFactor;
}
float Fraction(float rate)
{
    return Mathf::Clamp01(rate * Dt());
}

// The sun's grey level by time of day.
engine::Color SunColor()
{
    float grey = 1.0f;
    if (GameStateManager::timeOfDay == TimeOfDay::Evening) {
        grey = 0.6f;
    } else if (GameStateManager::timeOfDay == TimeOfDay::Night) {
        grey = 0.26f;
    }
    return engine::Color{grey, grey, grey, 1.0f};
}

engine::Color Scaled(engine::Color color, float factor)
{
    return engine::Color{color.r * factor, color.g * factor, color.b * factor, color.a * factor};
}

// Writes an integer on a readout without allocating.
void ShowNumber(engine::TextMesh* text, int64_t value)
{
    if (text == nullptr) {
        return;
    }
    std::array<char, 24> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    text->SetText(std::string_view(buffer.data(), static_cast<size_t>(end - buffer.data())));
}

} // namespace

MotorMover::~MotorMover() = default;

void MotorMover::Awake()
{
    OnCreate();
}

void MotorMover::Start()
{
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
void MotorMover::OnContact(engine::Collider* /*collider*/) { }

void MotorMover::OnCreate()
{
    isCrashed = false;
    trans = transform();
    lastLocalPos = transform()->localPosition();
    wheelieState = WheelieState::Charging;
    oldGasPressed = oldBrakePressed = false;
    isScrapingLeft = isScrapingRight = false;
    isHorning = false;
    allRenderers.clear();
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        allRenderers.emplace_back(renderer);
    }
    curRpm = MinEngineRPM;
    curLoad = minLoad;
    curMaxEngineVolume = targetEngineVolume = maxEngineVolume;
    curEngineVolume = minEngineVolume;
    quarterWidth = halfWidth * 0.5f;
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
        engine::Debug::LogError("MotorMover: no bike at catalogue index " + std::to_string(index));
    }
    const float k = GameStateManager::oneOverMsToKmhFactor;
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

void MotorMover::Crash()
{
    isCrashed = true;
    ++RaceStandIn::Instance()->crashCount;
}

void MotorMover::ResetMotor(bool isResuming)
{
    EndWheelie();
    curWheelieValue = 0.0f;
    if (!isResuming) {
        curGear = 2;
        curRpm = MinEngineRPM;
        curLoad = minLoad;
        mEngineInertialTorque = mEngineDampingTorque = mEngineEngineRadDiff = 0.0f;
        mEngineProducedTorque = mRpmForInternalUsage = 0.0f;
    }
    curSpeed = baseSpeed;
    isCrashed = false;
}

// ---------------------------------------------------------------------------------------------
// The frame.

void MotorMover::OnFrame()
{
    RaceStandIn* race = RaceStandIn::Instance();
    if (GameStateManager::gameState == GameState::Finished) {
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
    self->SetLocalPosition(lastLocalPos);
    isScrapingLeft = isScrapingRight = false;

    const float left = GameStateManager::terrainLeftBorder;
    const float right = GameStateManager::terrainRightBorder;
    if (!canPlayHit) {
        const float x = self->position().x;
        if (x > left + 2.0f * halfWidth && x < right - 2.0f * halfWidth) {
            canPlayHit = true;
        }
    }
    if (!HandleBorders()) {
        return;
    }
    AudioManager* audio = AudioManager::Instance();
    if (GameStateManager::gameState == GameState::Running && (isScrapingLeft || isScrapingRight)) {
        audio->PlayMetalScrapeLoop();
    } else {
        audio->StopMetalScrapeLoop();
    }
    const float tilt = GetHorizontal();
    curTiltEffectOnSpeed = 1.0f - Mathf::Min(1.0f, GetSpeedKmh() * 0.005f) * std::fabs(tilt);

    HandleSpeed();
    HandleGear();
    HandleEngineSimulation();

    if (hasHitVehicle) {
        vehicleHitTimer += Dt();
        if (vehicleHitTimer > 0.5f) {
            hasHitVehicle = false;
            vehicleHitTimer = 0.0f;
        }
    }
    float leanTarget = (handling * 0.002f + (curSpeed - 15.0f) * 0.1f + 10.0f) * tilt;
    if (wheelieState == WheelieState::Wheeling) {
        leanTarget *= 1.8f;
    }
    curMotorRotation = Mathf::Lerp(curMotorRotation, leanTarget, Fraction(motorRotationDamping));
    if (hasHitVehicle) {
        if (vehicleHitLocation == HitLocation::Left) {
            curMotorRotation = Mathf::Min(curMotorRotation, 0.0f);
        } else if (vehicleHitLocation == HitLocation::Right) {
            curMotorRotation = Mathf::Max(curMotorRotation, 0.0f);
        }
    }
    curStrafe = curMotorRotation * 0.8f * Dt();
    Vector3 position = self->position() + Vector3{curStrafe, 0.0f, curSpeed * Dt()};
    position.x = Mathf::Clamp(position.x, left - 1.0f, right + 1.0f);
    self->SetPosition(position);
    lastLocalPos = self->localPosition();

    HandleDevelopmentKeys();
    HandleWheelie();

    self->SetLocalRotation(engine::Quaternion::Euler(-curWheelieValue, 0.0f, -curMotorRotation * 0.8f));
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
    if (BrakePressed()) {
        curShakeWithBrake = Mathf::Lerp(curShakeWithBrake, (kmh - 20.0f) * 5.0f, Fraction(1.0f));
    } else {
        curShakeWithBrake = 0.0f;
    }
    race->lastSpeedShake = curShakeWithBrake + kmh;

    if (curSpeed < Kmh(3.0f)) {
        isCrashed = true;
        ResetMotor(false);
    }
}

bool MotorMover::HandleBorders()
{
    engine::Transform* self = transform();
    const Vector3 position = self->position();
    const float right = GameStateManager::terrainRightBorder - quarterWidth;
    const float left = GameStateManager::terrainLeftBorder + quarterWidth;
    const bool overRight = position.x > right;
    if (!overRight && position.x >= left) {
        return true;
    }
    if (GetSpeedKmh() > GameStateManager::minOvertakeSpeed
        && GameStateManager::motorState == MotorState::Going
        && GameStateManager::gameMode != GameMode::Dual) {
        Crash();
        return false;
    }
    EndWheelie();
    self->SetPosition(Vector3{overRight ? right : left, 0.0f, position.z});
    if (canPlayHit) {
        AudioManager::Instance()->PlayCarImpact();
        curSpeed = Mathf::Max(baseSpeed, curSpeed - Kmh(13.0f));
        canPlayHit = false;
        RaceStandIn* race = RaceStandIn::Instance();
        ++race->crashJoltCount;
        race->lastCrashJoltKmh = GetSpeedKmh();
    }
    const float tilt = GetHorizontal();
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
    if (BrakePressed() && curSpeed > baseSpeed) {
        curSpeed = Mathf::Max(baseSpeed, curSpeed - braking * Dt() * (wheeling ? 0.1f : 1.0f));
    } else if (GasPressed() && !changingGear && canPlayHit && !hasHitVehicle) {
        const float ratio = curGear >= 0 && static_cast<size_t>(curGear) < GearRatio.size()
            ? GearRatio[static_cast<size_t>(curGear)]
            : 0.0f;
        curSpeed += (1.0f - 0.7f * curSpeed / maxSpeed) * mEngineProducedTorque * ratio * maxAcceleration
            * Dt() * curTiltEffectOnSpeed * (wheeling ? 2.5f : 1.0f);
        curSpeed = Mathf::Min(curSpeed, maxSpeed);
    }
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
    InputController* input = InputController::Instance();
    if (Input::GetKeyDown(KeyCode::LeftArrow)) {
        input->OnLeftButtonPressed();
    }
    if (Input::GetKeyUp(KeyCode::LeftArrow)) {
        input->OnLeftButtonReleased();
    }
    if (Input::GetKeyDown(KeyCode::RightArrow)) {
        input->OnRightButtonPressed();
    }
    if (Input::GetKeyUp(KeyCode::RightArrow)) {
        input->OnRightButtonReleased();
    }
    if (Input::GetKeyDown(KeyCode::UpArrow)) {
        input->OnLeftThrottlePressed();
    }
    if (Input::GetKeyUp(KeyCode::UpArrow)) {
        input->OnLeftThrottleReleased();
    }
    if (Input::GetKeyDown(KeyCode::DownArrow)) {
        input->OnLeftBrakePressed();
    }
    if (Input::GetKeyUp(KeyCode::DownArrow)) {
        input->OnLeftBrakeReleased();
    }
}

// ---------------------------------------------------------------------------------------------
// Engine, gears and engine sound.

float MotorMover::GetWheelRPM() const
{
    return curSpeed * 6.0f * GameStateManager::msToKmhFactor;
}

void MotorMover::ShiftGear(int32_t gear)
{
    if (gear < 2 || static_cast<size_t>(gear) >= GearRatio.size()) {
        return;
    }
    mClutchEffect = true;
    if (gear == curGear) {
        return;
    }
    curGear = gear;
    changingGear = true;
    if (leftHandAnimator) {
        leftHandAnimator->SetTrigger(clutchAnimationId);
    }
    DeactivateRevLimiter();
}

void MotorMover::DeactivateRevLimiter()
{
    isRevLimiterActive = false;
    engine::EngineSound::SetPitch(eventName, engineSoundPitch);
}

void MotorMover::ActivateRevLimiter()
{
    rpmForRevLimiter = curRpm;
    isRevLimiterActive = true;
    engine::EngineSound::SetPitch(eventName, engineSoundPitch * revLimiterPitchCoeff);
}

engine::Routine MotorMover::GearChangeWait()
{
    co_await engine::WaitForSeconds{0.05f};
    changingGear = false;
    handlingChangingGear = false;
}

void MotorMover::HandleGear()
{
    if (changingGear) {
        if (!handlingChangingGear) {
            handlingChangingGear = true;
            StartRoutine(GearChangeWait());
        }
        if (changingGear) {
            return;
        }
    }
    if (curGear < 2) {
        return;
    }
    const float w = GetWheelRPM() * FinalGearRatio * GearRpmRatio;
    if (w <= 10.0f) {
        return;
    }
    const int32_t n = static_cast<int32_t>(GearRatio.size());
    const float threshold = (MaxEngineRPM - 100.0f) / w;
    int32_t chosen = 2;
    for (int32_t i = n - 2; i >= 2; --i) {
        if (GearRatio[static_cast<size_t>(i)] > threshold) {
            chosen = i + 1;
            break;
        }
    }
    if (ControllerStates::gearType == GearType::Auto) {
        ShiftGear(chosen);
    }
}

void MotorMover::HandleEngineSimulation()
{
    if (changingGear) {
        return;
    }
    const bool neutral = curGear == 1;
    float r = 0.0f;
    if (neutral) {
        r = prevRpm + mEngineProducedTorque / EngineInertia * Dt() * 9.5493f;
    } else {
        const float ratio = curGear >= 0 && static_cast<size_t>(curGear) < GearRatio.size()
            ? GearRatio[static_cast<size_t>(curGear)]
            : 0.0f;
        const float target = GetWheelRPM() * ratio * FinalGearRatio * 0.5f;
        if (std::fabs(target - mRpmForInternalUsage) >= 1000.0f || mClutchRpmSmooth || mClutchEffect) {
            mRpmForInternalUsage = Mathf::Lerp(mRpmForInternalUsage, target, Fraction(10.0f));
            mClutchRpmSmooth = true;
            if (std::fabs(target - mRpmForInternalUsage) < 50.0f) {
                mClutchRpmSmooth = false;
                mClutchEffect = false;
            }
        } else {
            mRpmForInternalUsage = target;
        }
        r = mRpmForInternalUsage;
    }
    const float top = ControllerStates::gearType == GearType::Manual ? MaxEngineRPM - 100.0f : MaxEngineRPM;
    curRpm = Mathf::Clamp(r, MinEngineRPM, top);
    mEngineEngineRadDiff = neutral ? 0.0f : Mathf::Clamp((curRpm - prevRpm) * 0.1047197f, -10.0f, 10.0f);
    mEngineProducedTorque = CalculateEngineTorque();
    prevRpm = curRpm;
}

float MotorMover::CalculateEngineTorque()
{
    const bool neutral = curGear == 1;
    mEngineDampingTorque = (-MinEngineRPM < curRpm && curRpm < MinEngineRPM + 20.0f)
        ? 0.0f
        : EngineFriction * (1.0f + curRpm * 0.1047197f);
    mEngineInertialTorque = neutral ? 0.0f : mEngineEngineRadDiff * 30.0f;
    float throttle = GasPressed() ? 1.0f : 0.0f;
    if (ControllerStates::gearType == GearType::Manual) {
        if (curRpm > MaxEngineRPM - 105.0f || changingGear) {
            throttle = 0.0f;
            if (hasRevLimiter && static_cast<size_t>(curGear) + 1 < GearRatio.size()) {
                ActivateRevLimiter();
            }
        }
        if (isRevLimiterActive
            && (!GasPressed() || BrakePressed() || wheelieState == WheelieState::Preparing
                || wheelieState == WheelieState::Wheeling || changingGear)) {
            DeactivateRevLimiter();
        }
    } else if (curRpm > MaxEngineRPM - 5.0f || changingGear) {
        throttle = 0.0f;
    }
    return throttle * (MaxEngineTorque + mEngineDampingTorque) - mEngineDampingTorque - mEngineInertialTorque;
}

void MotorMover::SetUpEngineSound()
{
    AudioManager* audio = AudioManager::Instance();
    if (const BikeSoundPair* pair = audio->FindBikeSound(eventName)) {
        const std::string path = "_BikeSounds/" + pair->templateName;
        if (auto* source = engine::Resources::Load<engine::GameObject>(path)) {
            engine::Camera* camera = engine::Camera::main();
            engine::GameObject* made = engine::Object::Instantiate(
                source, camera != nullptr ? camera->transform() : nullptr, false);
            made->transform()->SetLocalPosition(Vector3::zero);
            made->transform()->SetLocalRotation(engine::Quaternion::identity);
        }
    }
    if (!engine::EngineSound::IsDefined(eventName)) {
        // The bike's sound template did not define its event: a plain two-cylinder sound.
        engine::EngineSoundDesc desc;
        desc.name = eventName;
        engine::EngineSound::Define(std::move(desc));
    }
    engine::EngineSound::Start(eventName);
    engine::EngineSound::SetVolume(eventName, minEngineVolume);
    engine::EngineSound::SetRpm(eventName, MinEngineRPM);
    engine::EngineSound::SetLoad(eventName, minLoad);
    engine::EngineSound::SetPitch(eventName, engineSoundPitch);
}

void MotorMover::SendSound(float volume, float soundRpm, float load)
{
    engine::EngineSound::SetVolume(eventName, volume);
    engine::EngineSound::SetRpm(eventName, soundRpm);
    engine::EngineSound::SetLoad(eventName, load);
}

void MotorMover::IdleDown()
{
    curRpm = Mathf::Max(MinEngineRPM, curRpm - 10000.0f * Dt());
    targetEngineVolume = minEngineVolume;
    curEngineVolume = Mathf::Lerp(curEngineVolume, targetEngineVolume, Fraction(engineVolumeSmooth));
    SendSound(curEngineVolume, curRpm, minLoad);
}

void MotorMover::HandleEngineLoadAndSound()
{
    const bool gas = GasPressed();
    const bool brake = BrakePressed();
    const float loadTarget = gas && !brake ? maxLoad : minLoad;
    curLoad = Mathf::Lerp(curLoad, minLoad + (loadTarget - minLoad) * curTiltEffectOnSpeed, Fraction(5.0f));

    float soundRpm = curRpm;
    if (GameStateManager::gameState != GameState::Running) {
        targetEngineVolume = minEngineVolume;
        curEngineVolume = Mathf::Lerp(curEngineVolume, targetEngineVolume, Fraction(2.6f));
    } else {
        const float realDt = SmartRealTime();
        if (Utility::IsGamePaused() || AudioManager::Instance()->sfxMute) {
            targetEngineVolume = 0.0f;
            curEngineVolume
                = Mathf::Lerp(curEngineVolume, 0.0f, Mathf::Clamp01(2.0f * engineVolumeSmooth * realDt));
        } else if (isRevLimiterActive) {
            revLimiterTimer += Dt();
            if (isRpmLimiterSoundLow) {
                curEngineVolume = curMaxEngineVolume * revLimiterVolumeCoeff * 0.55f;
                if (revLimiterTimer >= 0.036f) {
                    isRpmLimiterSoundLow = false;
                    revLimiterTimer = 0.0f;
                }
            } else {
                curEngineVolume = curMaxEngineVolume * revLimiterVolumeCoeff;
                if (revLimiterTimer >= 0.06f) {
                    isRpmLimiterSoundLow = true;
                    revLimiterTimer = 0.0f;
                }
            }
        } else {
            targetEngineVolume = curMaxEngineVolume;
            curEngineVolume = Mathf::Lerp(
                curEngineVolume, targetEngineVolume, Mathf::Clamp01(engineVolumeSmooth * realDt));
        }
        if (wheelieState == WheelieState::Wheeling) {
            const float top = MaxEngineRPM - 500.0f;
            float target = curRpm + 0.1f * MaxEngineRPM;
            if (target < top * curWheelieCharge) {
                target = top * curWheelieCharge;
            } else {
                target = Mathf::Min(target, top);
            }
            curRpmSoundForWheelie = Mathf::Lerp(curRpmSoundForWheelie, target, Fraction(5.0f));
            soundRpm = curRpmSoundForWheelie;
        } else if (wheelieState == WheelieState::Preparing) {
            curRpmSoundForWheelie
                = Mathf::Lerp(curRpmSoundForWheelie, targetRpmSoundForWheelie, Fraction(5.0f));
            soundRpm = curRpmSoundForWheelie;
        } else {
            soundRpm = isRevLimiterActive ? rpmForRevLimiter : curRpm;
            curRpmSoundForWheelie = soundRpm;
        }
    }
    const float span = MaxEngineRPM - MinEngineRPM;
    const float sent = span != 0.0f
        ? MinSoundRPM + (MaxEngineRPM - MinSoundRPM) * (soundRpm - MinEngineRPM) / span
        : MinSoundRPM;
    SendSound(curEngineVolume, sent, curLoad);
}

// ---------------------------------------------------------------------------------------------
// Wheelie.

void MotorMover::StartWheelie()
{
    if (wheelieState != WheelieState::Charged || !canPlayHit) {
        return;
    }
    wheelieState = WheelieState::Preparing;
    StartRoutine(WheelieTakeOff());
}

void MotorMover::EndWheelie()
{
    if (wheelieState == WheelieState::Preparing) {
        wheelieState = WheelieState::Charged;
    } else if (wheelieState == WheelieState::Wheeling) {
        wheelieState = WheelieState::Charging;
        curWheelieCharge = 0.0f;
        ++RaceStandIn::Instance()->wheelieQuestSteps;
    }
}

engine::Routine MotorMover::WheelieTakeOff()
{
    float elapsed = 0.0f;
    targetRpmSoundForWheelie = curRpmSoundForWheelie = curRpm;
    while (true) {
        if (wheelieState != WheelieState::Preparing) {
            co_return;
        }
        elapsed += Dt();
        if (elapsed > 0.0f) {
            targetRpmSoundForWheelie = MaxEngineRPM - 500.0f;
        }
        if (elapsed > 0.2f) {
            targetRpmSoundForWheelie = MinSoundRPM;
        }
        if (elapsed > 0.3f) {
            targetRpmSoundForWheelie = MaxEngineRPM - 500.0f;
        }
        if (elapsed > 0.6f) {
            wheelieState = WheelieState::Wheeling;
            isWheelingRight = curStrafe > 0.0f;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void MotorMover::HandleWheelie()
{
    const float dt = Dt();
    if (wheelieState == WheelieState::Wheeling) {
        maxWheelieValue = curWheelieValue;
        elapsedWheelieFallTime = 0.0f;
        curWheelieValue = Mathf::Lerp(curWheelieValue, 36.0f, Mathf::Clamp01(5.0f * dt));
        curWheelieCharge -= 0.12f * dt;
        if (curWheelieCharge <= 0.0f) {
            curWheelieCharge = 0.0f;
            wheelieState = WheelieState::Charging;
        }
        return;
    }
    elapsedWheelieFallTime += dt;
    const float t = elapsedWheelieFallTime;
    if (curWheelieValue > 0.1f) {
        curWheelieValue -= 5.0f * t * t;
        if (curWheelieValue <= 0.101f) {
            curWheelieValue = 0.0f;
            RaceStandIn* race = RaceStandIn::Instance();
            ++race->fallShakeCount;
            race->lastFallShake = maxWheelieValue;
            AudioManager::Instance()->PlayWheelieEnd();
        }
    }
    if (wheelieState == WheelieState::Charging) {
        curWheelieCharge += 0.05f * dt;
        if (curWheelieCharge >= 1.0f) {
            curWheelieCharge = 1.0f;
            wheelieState = WheelieState::Charged;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The physics step: hands, lights, dashboard, lane.

void MotorMover::OnPhysicsStep()
{
    AudioManager* audio = AudioManager::Instance();
    curMaxEngineVolume = audio->sfxMute ? 0.0f : audio->sfxVolume * maxEngineVolume;
    RaceStandIn* race = RaceStandIn::Instance();
    if (GameStateManager::gameState == GameState::Finished
        || (GameStateManager::gameMode == GameMode::Dual && race->isFirstCountdown)) {
        return;
    }
    const float bikeX = transform()->localPosition().x;
    HandleHands();
    if (GameStateManager::isLensFlareActive && lensFlareTrans) {
        Vector3 flare = lensFlareTrans->localPosition();
        flare.z = transform()->localPosition().z + 20000.0f;
        lensFlareTrans->SetLocalPosition(flare);
    }
    oldIsInTunnel = race->isMotorInTunnel;
    HandleHeadlight();
    if (race->isMotorInTunnelShadow != oldIsInTunnelShadow) {
        if (race->isMotorInTunnelShadow) {
            GraduallyDecreaseAmbient();
        } else {
            GraduallyIncreaseAmbient();
        }
        oldIsInTunnelShadow = race->isMotorInTunnelShadow;
    }
    HandleDashboard();
    TrackLane(bikeX);
}

void MotorMover::HandleHands()
{
    const bool gas = GasPressed();
    const bool brake = BrakePressed();
    if (gas != oldGasPressed) {
        if (rightHandAnimator) {
            rightHandAnimator->SetBool(throttleAnimationId, gas);
        }
        oldGasPressed = gas;
    }
    if (brake != oldBrakePressed) {
        if (brake && rightHandAnimator) {
            rightHandAnimator->SetTrigger(brakeAnimationId);
        }
        oldBrakePressed = brake;
    }
}

void MotorMover::HandleHeadlight()
{
    if (!hasSpotlight || Globals::graphicsQuality == GraphicsQuality::Low) {
        return;
    }
    const bool inTunnel = RaceStandIn::Instance()->isMotorInTunnel;
    if (GameStateManager::timeOfDay != TimeOfDay::Noon) {
        spotLightState = isHorning ? SpotLightState::LongInDark : SpotLightState::ShortInDark;
    } else if (inTunnel) {
        spotLightState = isHorning ? SpotLightState::LongInTunnel : SpotLightState::ShortInTunnel;
    } else {
        spotLightState = isHorning ? SpotLightState::LongInLight : SpotLightState::Closed;
    }
    if (spotLightState == oldSpotLightState) {
        return;
    }
    oldSpotLightState = spotLightState;
    if (!spotLight) {
        return;
    }
    if (spotLightState == SpotLightState::Closed) {
        spotLight->SetActive(false);
        return;
    }
    struct Beam {
        float angle, range, intensity;
    };
    Beam beam{};
    switch (spotLightState) {
    case SpotLightState::LongInLight:
        beam = {80.0f, 68.0f, longSpotLightIntensityInLight};
        break;
    case SpotLightState::ShortInDark:
        beam = {75.0f, 60.0f, shortSpotLightIntensityInDark};
        break;
    case SpotLightState::LongInDark:
        beam = {80.0f, 85.0f, longSpotLightIntensityInDark};
        break;
    case SpotLightState::ShortInTunnel:
        beam = {75.0f, 60.0f, shortSpotLightIntensityInTunnel};
        break;
    case SpotLightState::LongInTunnel:
    default:
        beam = {80.0f, 75.0f, longSpotLightIntensityInTunnel};
        break;
    }
    if (spotLightScript) {
        spotLightScript->SetSpotAngle(beam.angle);
        spotLightScript->SetRange(beam.range);
        spotLightScript->SetIntensity(beam.intensity);
    }
    spotLight->SetActive(true);
}

void MotorMover::HandleDashboard()
{
    if (hasAnalogSpeedIndicator && analogSpeedIndicator && maxAnalogSpeedIndicatorValue != 0.0f) {
        float value = GetSpeedKmh();
        if (isAnalogSpeedIndicatorMph) {
            value = Utility::KmhToMph(value);
        }
        analogSpeedIndicator->SetLocalEulerAngles(Vector3{0.0f, 0.0f,
            analogSpeedIndicatorAngleAtZero
                + value * (analogSpeedIndicatorAngleAtMax - analogSpeedIndicatorAngleAtZero)
                    / maxAnalogSpeedIndicatorValue});
    }
    if (hasAnalogRpmIndicator && analogRpmIndicator && maxAnalogRpmIndicatorValue != 0.0f) {
        analogRpmIndicator->SetLocalEulerAngles(Vector3{0.0f, 0.0f,
            analogRpmIndicatorAngleAtZero
                + curRpm * (analogRpmIndicatorAngleAtMax - analogRpmIndicatorAngleAtZero)
                    / maxAnalogRpmIndicatorValue});
    }
    if (hasDigitalSpeedIndicator) {
        const float kmh = GetSpeedKmh();
        ShowNumber(digitalSpeedIndicatorText.get(),
            static_cast<int64_t>(Globals::speedUnit == SpeedUnit::Mph ? Utility::KmhToMph(kmh) : kmh));
    }
    if (hasDigitalRpmIndicator) {
        ShowNumber(digitalRpmIndicatorText.get(), static_cast<int64_t>(curRpm));
    }
    if (hasDigitalGearIndicator) {
        ShowNumber(digitalGearIndicatorText.get(), curGear - 1);
    }
}

void MotorMover::TrackLane(float bikeX)
{
    const TrafficSegment& segment = RaceStandIn::Instance()->activeTrafficSegment;
    const float half = segment.laneWidth / 2.0f;
    const bool opposite = segment.hasOppositeLanes;
    if (opposite) {
        isOnOppositeLane = !segment.lanes.empty() && bikeX < segment.lanes.front() - half;
        if (isOnOppositeLane) {
            laneId = static_cast<int32_t>(segment.oppositeLanes.size()) - 1;
            for (size_t i = 0; i < segment.oppositeLanes.size(); ++i) {
                if (bikeX > segment.oppositeLanes[i] - half) {
                    laneId = static_cast<int32_t>(i);
                    break;
                }
            }
        }
    } else {
        isOnOppositeLane = false;
    }
    if (!isOnOppositeLane) {
        laneId = static_cast<int32_t>(segment.lanes.size()) - 1;
        for (size_t i = 0; i < segment.lanes.size(); ++i) {
            if (bikeX < segment.lanes[i] + half) {
                laneId = static_cast<int32_t>(i);
                break;
            }
        }
    }
    if (opposite && Globals::driveOnLeft) {
        isOnOppositeLane = !isOnOppositeLane;
    }
}

// ---------------------------------------------------------------------------------------------
// Set-up of lights and readouts, and the tunnel-shadow fades.

void MotorMover::SetLightOnRenderMotor()
{
    if (rendersMotor.bodyMotorRenderer.empty() || GameStateManager::gameState != GameState::Running) {
        return;
    }
    for (size_t i = 0; i < rendersMotor.bodyMotorRenderer.size(); ++i) {
        engine::Renderer* renderer = rendersMotor.bodyMotorRenderer[i].get();
        if (renderer == nullptr || i >= rendersMotor.index.size()) {
            continue;
        }
        const auto& materials = renderer->materials();
        const int32_t slot = rendersMotor.index[i];
        if (slot >= 0 && static_cast<size_t>(slot) < materials.size()
            && materials[static_cast<size_t>(slot)]) {
            materials[static_cast<size_t>(slot)]->SetInt(LightIngame, 1);
        }
    }
}

void MotorMover::SetDigitalIndicatorsColor(TimeOfDay timeOfDay, engine::Color color)
{
    if (timeOfDay != GameStateManager::timeOfDay) {
        return;
    }
    if (hasDigitalGearIndicator && digitalGearIndicatorText) {
        digitalGearIndicatorText->SetColor(color);
    }
    if (hasDigitalRpmIndicator && digitalRpmIndicatorText) {
        digitalRpmIndicatorText->SetColor(color);
    }
    if (hasDigitalSpeedIndicator && digitalSpeedIndicatorText) {
        digitalSpeedIndicatorText->SetColor(color);
    }
}

void MotorMover::ChangeIndicatorColor()
{
    const bool dark = GameStateManager::timeOfDay != TimeOfDay::Noon;
    SetDigitalIndicatorsColor(
        GameStateManager::timeOfDay, dark ? digitalIndicatorColorNight : digitalIndicatorColorDay);
}

void MotorMover::SetLight()
{
    oldIsInTunnel = false;
    oldIsInTunnelShadow = false;
    orjAmbientColor = engine::RenderSettings::ambientLight();
    orjDirectionalColor = SunColor();
    if (engine::GameObject* sun = engine::GameObject::Find("Directional light")) {
        directionalLight = sun->GetComponent<engine::Light>();
        if (directionalLight) {
            directionalLight->SetIntensity(1.0f);
            directionalLight->SetColor(orjDirectionalColor);
        }
    }
}

void MotorMover::GraduallyDecreaseAmbient()
{
    StartRoutine(FadeAmbient(1.0f, 0.0f));
}
void MotorMover::GraduallyIncreaseAmbient()
{
    StartRoutine(FadeAmbient(0.0f, 1.0f));
}

void MotorMover::ApplyTunnelLight(float level)
{
    const float light = Mathf::Max(level, 0.2f);
    engine::RenderSettings::SetAmbientLight(Scaled(orjAmbientColor, light));
    if (directionalLight) {
        directionalLight->SetColor(Scaled(orjDirectionalColor, light));
    }
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->SetFarClipPlane(
            nightCameraFarDistance + Mathf::Clamp01(level) * (orjCameraFarDistance - nightCameraFarDistance));
    }
    const float v = Mathf::Clamp01(level);
    SetDigitalIndicatorsColor(TimeOfDay::Noon,
        engine::Color{
            digitalIndicatorColorNight.r + (digitalIndicatorColorDay.r - digitalIndicatorColorNight.r) * v,
            digitalIndicatorColorNight.g + (digitalIndicatorColorDay.g - digitalIndicatorColorNight.g) * v,
            digitalIndicatorColorNight.b + (digitalIndicatorColorDay.b - digitalIndicatorColorNight.b) * v,
            digitalIndicatorColorNight.a + (digitalIndicatorColorDay.a - digitalIndicatorColorNight.a) * v});
}

engine::Routine MotorMover::FadeAmbient(float from, float to)
{
    float v = from;
    while (std::fabs(v - to) > 0.01f) {
        v = Mathf::Lerp(v, to, Mathf::Clamp01(curSpeed * 0.06f * Dt()));
        ApplyTunnelLight(v);
        co_await engine::NextFrame{};
    }
    // The end of the fade: the ambient and the sun at their fifth or in full (the 0.2 floor).
    ApplyTunnelLight(to);
}

// ---------------------------------------------------------------------------------------------
// Gloves.

void MotorMover::LoadGloveHands()
{
    const std::string path = "_GloveMats/GloveMat" + std::to_string(Globals::selectedGloveIndex + 1);
    auto* material = engine::Resources::Load<engine::Material>(path);
    if (material == nullptr) {
        return;
    }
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
