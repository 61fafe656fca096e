#pragma once
// The particle effects that follow the player's bike during a race: speed lines ahead of it that
// thicken with speed, sparks where it scrapes a road border, rain or snow travelling with it, rain
// splashes on the road, a light cone on the road at night on Low graphics, and thunder while it
// rains (the HUD's lightning flash at once, the thunder sound a moment later). Rain and snow stop
// inside tunnels. Placed in the race scene, it lives and dies with it. Main thread only.
//
// The snow object exists only in a race where it snows, and the per-step follow of the rain and of
// the snow runs only when their object exists.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vector.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine
class MotorMover;

class EffectManager : public engine::Behaviour {
public:
    EffectManager() = default;
    EffectManager(const EffectManager&) = default;
    ~EffectManager() override = default;

    // The name of the bike's child that carries the sparks.
    static constexpr const char* ScrapePosName = "ScrapePos";

    // The player's bike held by the race manager (or, without one, the race's links).
    MotorMover* motorMover() const;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Waits 0.8 to 2.2 s of scaled time, then plays a thunder unless the bike is in a tunnel or the
    // race is not running.
    engine::Routine WaitAndPlayThunderSound();

    engine::Ref<engine::GameObject> rainTemplate;
    engine::Ref<engine::GameObject> cameraRainLensTemplate;
    engine::Ref<engine::GameObject> snowTemplate;
    engine::Ref<engine::ParticleSystem> cameraRainLensParticles;
    engine::Ref<engine::ParticleSystem> rainSplashParticles;
    engine::Ref<engine::ParticleSystem> rainParticles;
    engine::Ref<engine::Transform> rainTrans;
    engine::Vector3 rainShiftVec{0.0f, 6.0f, 40.0f};
    engine::Ref<engine::Transform> snowTrans;
    engine::Vector3 snowShiftVec{0.0f, 8.0f, 50.0f};
    engine::Ref<engine::ParticleSystem> snowParticles;
    engine::Ref<engine::GameObject> lightCastTemplate;
    engine::Ref<engine::Transform> lightCastTrans;
    engine::Ref<engine::GameObject> scrapeEffect;
    engine::Ref<engine::Transform> scrapeEffectTrans;
    engine::Ref<engine::ParticleSystem> scrapeEffectParticles;
    engine::Ref<engine::Transform> scrapeParentTrans;
    engine::Ref<engine::GameObject> speedEffect;
    engine::Ref<engine::Transform> speedEffectTrans;
    engine::Ref<engine::ParticleSystem> speedEffectParticles;
    bool isParentOnRight = true;
    engine::Ref<engine::Transform> motorTrans;
    engine::Vector3 forwardVec{0.0f, 0.0f, 1.0f};
    engine::Vector3 upVec{0.0f, 1.0f, 0.0f};
    bool isNight = false;
    bool isMotorInTunnel = false;
    float thunderTimer = 0.0f;
    float thunderInterval = 10.0f;

private:
    void StepSpeedLines(float kmh);
    void StepSparks(const MotorMover& bike);
    void StepTunnel(bool inTunnel);
    void StepRain(float kmh, bool inTunnel);

    engine::Ref<MotorMover> motorMover_;
};
