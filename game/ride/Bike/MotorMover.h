#pragma once
// The player's bike in a race. It rides forward along +z by itself: its speed follows throttle,
// brake, engine torque and drag, its x a lean that follows the steering, and it is held inside the
// race's road borders. It carries a small engine model (automatic or manual gears, rpm, torque, a
// rev limiter) driving a synthesised engine sound, a wheelie that charges while riding, and per
// physics step keeps the rider's hands, the headlight, the tunnel shading, the dashboard and the
// lane it rides in up to date. The race creates it from the selected bike's template; the police
// bike derives from it and overrides its virtual steps. Main thread only.

#include "game/ride/Data/GameTypes.h"

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
class GameObject;
class Light;
class Renderer;
class TextMesh;
class Transform;
} // namespace engine

// The body renderers and, per renderer, the material slot that carries the night-light property.
struct RendersMotor {
    std::vector<engine::Ref<engine::Renderer>> bodyMotorRenderer;
    std::vector<int32_t> index;
};

class CameraMover;
class CameraShaker;
class Kick;
class TrafficMover;
class MotorMover : public engine::Behaviour {
public:
    enum class WheelieState : int32_t {
        Preparing = 0,
        Charging = 1,
        Charged = 2,
        Wheeling = 3
    };
    enum class SpotLightState : int32_t {
        Closed = 0,
        LongInLight = 1,
        ShortInDark = 2,
        LongInDark = 3,
        ShortInTunnel = 4,
        LongInTunnel = 5,
    };
    // Where the bike stood relative to the car it touched.
    enum class HitLocation : int32_t {
        Left = 0,
        Right = 1,
        Back = 2
    };

    MotorMover() = default;
    MotorMover(const MotorMover&) = default;
    ~MotorMover() override;

    // --- The overridable steps, in this order. ---
    virtual void OnCreate();
    // The selected glove's material on the rider's hands.
    virtual void LoadGloveHands();
    virtual void OnFrame();
    virtual void OnPhysicsStep();
    // A collider entered the bike's trigger; the collision handling answers it.
    virtual void OnContact(engine::Collider* collider);
    // The speed model of one frame.
    virtual void HandleSpeed();
    // Ignored outside the driving gears 2 .. GearRatio length - 1.
    virtual void ShiftGear(int32_t gear);
    virtual void ResetMotor(bool isResuming);

    // --- Accessors. ---
    float GetSpeedKmh() const;
    float GetSpeedMs() const { return curSpeed; }
    float GetMaxSpeed() const { return maxSpeed; }
    float GetRpm() const { return curRpm; }
    // The gear shown to the player.
    int32_t GetGear() const { return curGear - 1; }
    int32_t CurrentGear() const { return curGear; }
    // The bike's kick component.
    ::Kick* Kick() const { return kick.get(); }
    engine::Vector3 GetPosition() const;
    float GetPosX() const;
    float GetPosZ() const;
    float GetHalfWidth() const { return halfWidth; }
    float GetFrontLength() const { return frontLength; }
    // The race input's steering value.
    float GetHorizontal() const;
    // The local position the next frame starts from.
    void SetPos(float x, float y, float z) { lastLocalPos = engine::Vector3{x, y, z}; }
    void HornPressed();
    void HornReleased();
    void ChangeMaterialsToOriginal() { }

    // --- Engine and gears. ---
    // Six times the speed in km/h.
    float GetWheelRPM() const;
    void GearUp() { ShiftGear(curGear + 1); }
    void GearDown() { ShiftGear(curGear - 1); }
    void HandleGear();
    void HandleEngineSimulation();
    void DeactivateRevLimiter();
    void ActivateRevLimiter();
    static float RpmToRds(float rpm) { return rpm * 0.1047197f; }
    static float RdsToRpm(float rds) { return rds * 9.5493f; }

    // --- Wheelie. ---
    // Only with a full charge, and once the bike has been well inside the borders.
    void StartWheelie();
    void EndWheelie();

    // --- Lights and dashboard. ---
    void SetLightOnRenderMotor();
    void SetLight();
    void ChangeIndicatorColor();
    // The colour on each readout the bike has, only when `timeOfDay` is the race's.
    void SetDigitalIndicatorsColor(TimeOfDay timeOfDay, engine::Color color);
    void GraduallyDecreaseAmbient();
    void GraduallyIncreaseAmbient();

    // The crash of the collision handling: the bike stops and waits for a reset.
    void Crash();
    // A contact with a computer-driven bike, and a survivable one with a traffic car that takes
    // `speedDecreaseKmh` off the car's speed.
    void HitBotAI();
    void HitTrafficSlowly(TrafficMover* car, float speedDecreaseKmh);
    // Blinks the bike for 1.8 s, contacts ignored meanwhile.
    void BlinkMotor();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // --- Fields. ---
    std::string LightIngame = "_light_ingame";
    bool hasSpotlight = true;
    engine::Ref<engine::GameObject> spotLight;
    engine::Ref<engine::Light> spotLightScript;
    float longSpotLightIntensityInLight = 0.8f;
    float shortSpotLightIntensityInDark = 4.2f;
    float longSpotLightIntensityInDark = 4.5f;
    float shortSpotLightIntensityInTunnel = 1.5f;
    float longSpotLightIntensityInTunnel = 1.7f;
    SpotLightState spotLightState = SpotLightState::Closed;
    SpotLightState oldSpotLightState = SpotLightState::Closed;
    engine::Ref<engine::Transform> wheeliePos;
    float wheelieCamHeightCoeff = 0.0f, wheelieCamStrafeCoeff = 0.0f;
    RendersMotor rendersMotor;
    bool hasAnalogSpeedIndicator = false;
    engine::Ref<engine::Transform> analogSpeedIndicator;
    float maxAnalogSpeedIndicatorValue = 0.0f;
    float analogSpeedIndicatorAngleAtZero = 0.0f;
    float analogSpeedIndicatorAngleAtMax = 0.0f;
    bool isAnalogSpeedIndicatorMph = false;
    bool hasAnalogRpmIndicator = false;
    engine::Ref<engine::Transform> analogRpmIndicator;
    float maxAnalogRpmIndicatorValue = 0.0f;
    float analogRpmIndicatorAngleAtZero = 0.0f;
    float analogRpmIndicatorAngleAtMax = 0.0f;
    bool hasDigitalSpeedIndicator = false;
    engine::Ref<engine::TextMesh> digitalSpeedIndicatorText;
    bool hasDigitalRpmIndicator = false;
    engine::Ref<engine::TextMesh> digitalRpmIndicatorText;
    bool hasDigitalGearIndicator = false;
    engine::Ref<engine::TextMesh> digitalGearIndicatorText;
    engine::Color digitalIndicatorColorDay{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color digitalIndicatorColorNight{0.0f, 0.0f, 0.0f, 1.0f};
    float curStrafe = 0.0f;
    float curSpeed = 8.0f;
    float baseSpeed = 8.0f;
    float maxSpeed = 40.0f;
    float maxAcceleration = 40.0f;
    float handling = 100.0f;
    float braking = 40.0f;
    int32_t laneId = 0;
    bool isOnOppositeLane = false;
    float curMotorRotation = 0.0f;
    float motorRotationDamping = 10.0f;
    int32_t curGear = 2;
    float curRpm = 0.0f, prevRpm = 0.0f;
    bool isRevLimiterActive = false;
    float revLimiterTimer = 0.0f;
    bool hasRevLimiter = true;
    float revLimiterVolumeCoeff = 0.7f;
    float revLimiterPitchCoeff = 0.95f;
    bool changingGear = false;
    bool handlingChangingGear = false;
    float minLoad = 0.44f, maxLoad = 0.56f;
    float curLoad = 0.44f;
    float curTiltEffectOnSpeed = 0.0f;
    float halfWidth = 2.0f;
    float frontLength = 17.0f;
    std::string eventName = "V1000A";
    float maxEngineVolume = 1.0f;
    float curMaxEngineVolume = 1.0f;
    float minEngineVolume = 0.0f;
    float engineVolumeSmooth = 2.5f;
    float targetEngineVolume = 0.0f, curEngineVolume = 0.0f;
    float engineSoundPitch = 1.0f;
    engine::Ref<engine::Transform> trans;
    bool rotateHandleAroundZ = false;
    engine::Ref<engine::Transform> handleWheelTrans;
    float handleRotateAmount = 0.0f;
    float curShakeWithBrake = 0.0f;
    // The camera rig on the bike and the main camera's shaker, found when the bike is created.
    engine::Ref<CameraMover> cameraMover;
    engine::Ref<CameraShaker> cameraShaker;
    std::vector<engine::Ref<engine::Renderer>> allRenderers;
    bool isHorning = false;
    bool isCrashed = false;
    bool canPlayHit = true;
    bool hasHitVehicle = false;
    HitLocation vehicleHitLocation = HitLocation::Back;
    float vehicleHitTimer = 0.0f;
    float quarterWidth = 0.0f;
    engine::Vector3 lastLocalPos{};
    WheelieState wheelieState = WheelieState::Charging;
    bool isWheelingRight = false;
    float curWheelieValue = 0.0f;
    float curWheelieCharge = 0.0f;
    float maxWheelieValue = 0.0f;
    float elapsedWheelieFallTime = 0.0f;
    float targetRpmSoundForWheelie = 0.0f, curRpmSoundForWheelie = 0.0f;
    bool isScrapingLeft = false, isScrapingRight = false;
    engine::Ref<engine::Light> directionalLight;
    bool oldIsInTunnelShadow = false, oldIsInTunnel = false;
    engine::Color orjAmbientColor{};
    engine::Color orjDirectionalColor{};
    float orjCameraFarDistance = 200.0f;
    float nightCameraFarDistance = 500.0f;
    engine::Ref<engine::Transform> lensFlareTrans;
    engine::Ref<engine::Animator> leftHandAnimator, rightHandAnimator;
    int32_t clutchAnimationId = 0, throttleAnimationId = 0, brakeAnimationId = 0;
    engine::Ref<engine::GameObject> leftHandMesh, rightHandMesh;
    bool oldGasPressed = false, oldBrakePressed = false;
    bool isRpmLimiterSoundLow = true;
    std::vector<float> GearRatio;
    float MaxEngineRPM = 12000.0f;
    float MinEngineRPM = 1000.0f;
    float MinSoundRPM = 1000.0f;
    float MaxEngineTorque = 120.0f;
    float EngineTorqueConstant = 30.0f;
    float EngineInertia = 0.5f;
    float EngineFriction = 0.2f;
    float FinalGearRatio = 5.5f;
    float GearRpmRatio = 0.5f;
    float mEngineInertialTorque = 0.0f, mEngineDampingTorque = 0.0f, mEngineEngineRadDiff = 0.0f,
          mEngineProducedTorque = 0.0f, mRpmForInternalUsage = 0.0f;
    bool mClutchEffect = false, mClutchRpmSmooth = false;
    float mSpeedTorqueCoeff = 0.00017f;
    float rpmForRevLimiter = 0.0f;
    bool IsCalculateMaxSpeed = false;
    // The bike's own kick component, found when the bike is created unless one is set.
    engine::Ref<::Kick> kick;

    // The engine's torque at curRpm for this frame's throttle; engages or releases the manual
    // gearbox's rev limiter.
    float CalculateEngineTorque();

protected:
    // The race input's flags this frame (false without an input).
    static bool GasPressed();
    static bool BrakePressed();

    // Steps of OnFrame that the police bike's frame also runs.
    void HandleWheelie();
    void HandleEngineLoadAndSound();
    void IdleDown();
    // The end of a frame once the bike has moved and turned: the wheelie's height, the handlebar,
    // the engine sound, the brake shake and the stall reset.
    void FinishFrame(float tilt);
    // Holds the bike inside the road borders: past one at speed it crashes when `mayCrash`, else
    // it is pushed back. False when it crashed.
    bool HandleBorders(bool mayCrash);
    // A border hit may sound again once the bike is two widths inside both borders.
    void RearmBorderHit();
    // The metal scrape loop while the bike rubs a border, and the tilt's drag on the speed; the
    // tilt.
    float ScrapeAndTiltDrag();

private:
    void ComputeStats();
    void SetUpEngineSound();
    // Steps of OnFrame.
    void HandleDevelopmentKeys();
    // Steps of OnPhysicsStep.
    void HandleHands();
    void HandleHeadlight();
    void HandleDashboard();
    void TrackLane(float bikeX);
    void SendSound(float volume, float soundRpm, float load);
    void ApplyTunnelLight(float level);

    engine::Routine GearChangeWait();
    engine::Routine Blinking();
    engine::Routine WheelieTakeOff();
    engine::Routine FadeAmbient(float from, float to);
};
