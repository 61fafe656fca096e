/*
 * Creates the weather and light objects a race needs, then keeps them with the bike. Start finds
 * the bike, attaches the sparks and instantiates templates according to GameStateManager and the
 * graphics setting; a reference it leaves empty switches the matching step off later. Update moves
 * the light cone each frame, while FixedUpdate reads the speed and the tunnel state once and hands
 * them to the Step methods. Thunder is timed in StepRain and sounded by a routine that outlives
 * the step.
 */
#include "game/ride/Effects/EffectManager.h"

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Race/GameManager.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"

#include <cmath>

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr Vector3 kLensLocalPosition{3330.0f, 3330.0f, 0.22f};
constexpr float kSparkYaw = 160.0f;
// The emission rates StepTunnel puts back when the bike leaves a tunnel. Start does not apply
// them, so the templates' own rates hold until then.
constexpr float kLensRateOutside = 10.0f;
constexpr float kRainRateOutside = 5000.0f;
constexpr float kSnowRateOutside = 200.0f;

bool IsLow()
{
    return Globals::graphicsQuality == GraphicsQuality::Low;
}

engine::ParticleSystem* ParticlesOf(engine::GameObject* object)
{
    return object != nullptr ? object->GetComponent<engine::ParticleSystem>() : nullptr;
}

// Null for a missing object or one without children, which callers may store as it is because each
// use checks for it.
engine::ParticleSystem* FirstChildParticles(engine::GameObject* object)
{
    if (object == nullptr || object->transform()->childCount() == 0) {
        return nullptr;
    }
    return ParticlesOf(object->transform()->GetChild(0)->gameObject());
}

void SetRate(engine::ParticleSystem* particles, float rate)
{
    if (particles != nullptr) {
        particles->emission().rateOverTime = rate;
    }
}

} // namespace

MotorMover* EffectManager::motorMover() const
{
    return motorMover_.get();
}

void EffectManager::Start()
{
    if (GameManager* race = GameManager::Current(); race != nullptr && race->MotorMover() != nullptr) {
        motorMover_ = race->MotorMover();
    } else {
        motorMover_ = RaceStandIn::Instance()->motorMover;
    }
    MotorMover* bike = motorMover_.get();
    if (bike != nullptr) {
        motorTrans = bike->transform();
    }
    // Sparks: stopped, on the bike's "ScrapePos" child, facing its right side.
    if (scrapeEffect) {
        scrapeEffectTrans = scrapeEffect->transform();
        scrapeEffectParticles = ParticlesOf(scrapeEffect.get());
        if (scrapeEffectParticles) {
            scrapeEffectParticles->Stop();
        }
        if (bike != nullptr) {
            scrapeParentTrans = bike->transform()->Find(ScrapePosName);
        }
        if (scrapeParentTrans) {
            // The local pose is reset after the parenting, so the sparks sit exactly on the child
            // whatever pose the effect had in the scene.
            scrapeEffectTrans->SetParent(scrapeParentTrans.get(), false);
            scrapeEffectTrans->SetLocalPosition(Vector3::zero);
            scrapeEffectTrans->SetLocalRotation(engine::Quaternion::Euler(0.0f, kSparkYaw, 180.0f));
            scrapeEffectTrans->SetLocalScale(Vector3::one);
        }
    }
    // Agrees with the positive yaw set above; StepSparks turns the effect only when the scraping
    // side differs from this flag.
    isParentOnRight = true;
    // Speed lines: none for the race on Low graphics or in rain.
    if (speedEffect) {
        if (IsLow() || GameStateManager::isRaining) {
            // The speed line references stay empty on this path, so StepSpeedLines does nothing
            // for the whole race even if the quality is raised during it.
            speedEffect->SetActive(false);
        } else {
            speedEffectTrans = speedEffect->transform();
            speedEffectParticles = ParticlesOf(speedEffect.get());
        }
    }
    isNight = GameStateManager::timeOfDay != TimeOfDay::Noon;
    if (isNight && IsLow() && lightCastTemplate) {
        lightCastTrans = engine::Object::Instantiate(lightCastTemplate.get())->transform();
    }
    // Without a bike the weather is placed around the origin.
    const Vector3 bikePosition = bike != nullptr ? bike->transform()->position() : Vector3::zero;
    if (GameStateManager::isRaining) {
        if (rainTemplate) {
            engine::GameObject* rain = engine::Object::Instantiate(rainTemplate.get());
            rainTrans = rain->transform();
            rainTrans->SetPosition(bikePosition + rainShiftVec);
            rainSplashParticles = FirstChildParticles(rain);
            rainParticles = ParticlesOf(rain);
        }
        if (cameraRainLensTemplate) {
            engine::GameObject* lens = engine::Object::Instantiate(cameraRainLensTemplate.get());
            lens->transform()->SetLocalPosition(kLensLocalPosition);
            cameraRainLensParticles = FirstChildParticles(lens);
        }
        AudioManager::Instance()->PlayRain();
    } else if (GameStateManager::isSnowing && snowTemplate) {
        engine::GameObject* snow = engine::Object::Instantiate(snowTemplate.get());
        snowTrans = snow->transform();
        snowTrans->SetPosition(bikePosition + snowShiftVec);
        snowParticles = ParticlesOf(snow);
    }
    // The first thunder is drawn from a shorter range than the later ones, which StepRain draws
    // from 10 to 30 seconds.
    thunderInterval = static_cast<float>(engine::Random::Range(4, 20));
}

void EffectManager::Update()
{
    const MotorMover* bike = motorMover_.get();
    if (!isNight || !IsLow() || !lightCastTrans || bike == nullptr) {
        return;
    }
    const Vector3 at = bike->transform()->position();
    const float turn = bike->handleRotateAmount;
    // The height is fixed, so the cone stays near the road whatever the bike's own height. A bike
    // at x 2, z 100 with a turn of 10 puts it at (3, 0.3, 106), yawed by 10 degrees.
    lightCastTrans->SetPosition({at.x + 0.1f * turn, 0.3f, at.z + 6.0f});
    lightCastTrans->SetRotation(engine::Quaternion::Euler(-90.0f, turn, 0.0f));
}

void EffectManager::FixedUpdate()
{
    const MotorMover* bike = motorMover_.get();
    if (bike == nullptr) {
        return;
    }
    const float kmh = bike->GetSpeedKmh();
    StepSpeedLines(kmh);
    StepSparks(*bike);
    const bool inTunnel = RaceStandIn::Instance()->isMotorInTunnel;
    StepTunnel(inTunnel);
    if (GameStateManager::isRaining) {
        StepRain(kmh, inTunnel);
    } else if (snowTrans) {
        snowTrans->SetPosition(bike->transform()->position() + snowShiftVec);
    }
}

void EffectManager::StepSpeedLines(float kmh)
{
    if (IsLow() || GameStateManager::isRaining || !speedEffectTrans || !motorTrans) {
        return;
    }
    // Ahead along the fixed forwardVec, not the bike's own heading, so leaning or steering does
    // not swing the lines.
    speedEffectTrans->SetPosition(motorTrans->position() + forwardVec * 50.0f + upVec * 2.0f);
    // Rounded down to whole particles: 137 km/h gives 27, and below 5 km/h there are none. Outside
    // a running race the rate is zero.
    SetRate(speedEffectParticles.get(),
        GameStateManager::gameState == GameState::Running ? std::floor(0.2f * kmh) : 0.0f);
}

void EffectManager::StepSparks(const MotorMover& bike)
{
    engine::ParticleSystem* sparks = scrapeEffectParticles.get();
    if (!bike.isScrapingLeft && !bike.isScrapingRight) {
        // The isPlaying checks here and below limit Stop and Play to the start and end of a scrape
        // instead of every physics step.
        if (sparks != nullptr && sparks->isPlaying()) {
            sparks->Stop();
        }
        return;
    }
    if (sparks != nullptr && !sparks->isPlaying()) {
        sparks->Play();
    }
    if (!scrapeParentTrans || !scrapeEffectTrans) {
        return;
    }
    Vector3 at = scrapeParentTrans->localPosition();
    if (bike.isScrapingLeft && isParentOnRight) {
        // Mirrors the bike's child to the other side, and the sparks move with it as its child.
        // Taking the absolute value first makes the result independent of the old sign: 0.4 or
        // -0.4 both become -0.4.
        at.x = -std::fabs(at.x);
        scrapeParentTrans->SetLocalPosition(at);
        scrapeEffectTrans->SetLocalRotation(engine::Quaternion::Euler(0.0f, -kSparkYaw, 180.0f));
        isParentOnRight = false;
    } else if (bike.isScrapingRight && !isParentOnRight) {
        at.x = std::fabs(at.x);
        scrapeParentTrans->SetLocalPosition(at);
        scrapeEffectTrans->SetLocalRotation(engine::Quaternion::Euler(0.0f, kSparkYaw, 180.0f));
        isParentOnRight = true;
    }
}

void EffectManager::StepTunnel(bool inTunnel)
{
    // Acts only on entering or leaving. The flag starts false, as Start leaves the effects
    // running, so a race that begins inside a tunnel has them cut on the first physics step.
    if (inTunnel == isMotorInTunnel) {
        return;
    }
    if (GameStateManager::isRaining) {
        if (inTunnel) {
            AudioManager::Instance()->StopRain();
        } else {
            AudioManager::Instance()->PlayRain();
        }
        SetRate(cameraRainLensParticles.get(), inTunnel ? 0.0f : kLensRateOutside);
        SetRate(rainParticles.get(), inTunnel ? 0.0f : kRainRateOutside);
    } else if (GameStateManager::isSnowing) {
        SetRate(snowParticles.get(), inTunnel ? 0.0f : kSnowRateOutside);
    }
    isMotorInTunnel = inTunnel;
}

void EffectManager::StepRain(float kmh, bool inTunnel)
{
    if (rainTrans && motorTrans) {
        rainTrans->SetPosition(motorTrans->position() + rainShiftVec);
    }
    if (engine::ParticleSystem* rain = rainParticles.get()) {
        // Scales with the bike's speed: -6.6 at 100 km/h and zero at a standstill.
        rain->main().startSpeed = -0.066f * kmh;
    }
    engine::ParticleSystem* splash = rainSplashParticles.get();
    // StepTunnel does not touch the splashes, so they are cut here on every step. The early return
    // also holds the thunder clock, which goes on from the same value outside.
    if (inTunnel) {
        if (splash != nullptr) {
            splash->emission().rateOverTime = 0.0f;
            splash->main().startLifetime = 0.1f;
        }
        return;
    }
    if (splash != nullptr) {
        // Splashes thin out with speed: 1500 at rest, 500 at 100 km/h, none from 150 km/h up.
        // Their lifetime is 0.3 up to 20 km/h, 0.2 at 30 and 0.1 from 40 up; without the clamp it
        // would turn negative above 50.
        splash->emission().rateOverTime = Mathf::Clamp(1500.0f - 10.0f * kmh, 0.0f, 1500.0f);
        splash->main().startLifetime = Mathf::Clamp(0.5f - 0.01f * kmh, 0.1f, 0.3f);
    }
    thunderTimer += engine::Time::fixedDeltaTime();
    if (thunderTimer > thunderInterval) {
        StartRoutine(WaitAndPlayThunderSound());
        thunderTimer = 0.0f;
        thunderInterval = static_cast<float>(engine::Random::Range(10, 30));
        // The HUD's lightning flash, seen before the thunder is heard; counted on the stand-in
        // where the scene has no HUD manager.
        if (InGameHUDManager* hud = InGameHUDManager::Current()) {
            hud->StartRoutine(hud->AnimateThunderInner());
        } else {
            RaceStandIn::Instance()->thunderFlashCount += 1;
        }
    }
}

engine::Routine EffectManager::WaitAndPlayThunderSound()
{
    co_await engine::WaitForSeconds{engine::Random::Range(0.8f, 2.2f)};
    // Tested after the wait, because the bike can enter a tunnel or the race can end in between.
    // StepRain does not look at the race state, so this check is what keeps thunder silent after
    // the finish.
    if (!RaceStandIn::Instance()->isMotorInTunnel && GameStateManager::gameState == GameState::Running) {
        AudioManager::Instance()->PlayThunder();
    }
}
