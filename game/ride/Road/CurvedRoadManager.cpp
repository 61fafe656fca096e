/*
 * Alternates two phases on the road's bend: a straight stretch that fades the bend to zero, and a
 * bend that lerps from the current sizes to random targets. Start opens with a straight stretch
 * and Update carries on from there. Both phases share elapsedTime and the initial sizes, so
 * picking a bend, or a straight stretch after one, sets them anew. New sizes reach the
 * curved-world controller through Apply.
 */
#include "game/ride/Road/CurvedRoadManager.h"

#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/GameStateManager.h"

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/curved_world.h"

using engine::Mathf;
using engine::Random;

CurvedRoadManager::~CurvedRoadManager() = default;

MotorMover* CurvedRoadManager::motorMover() const
{
    return RaceStandIn::Instance()->motorMover.get();
}

bool CurvedRoadManager::BikeIsFast() const
{
    const MotorMover* bike = motorMover();
    return bike != nullptr && bike->GetSpeedKmh() > 20.0f;
}

void CurvedRoadManager::Apply()
{
    // Without a controller the sizes still advance in Update; they are just not shown.
    if (bendController) {
        bendController->SetHorizontalBendSize(currentHorizontalSize);
        bendController->SetVerticalBendSize(currentVerticalSize);
    }
}

void CurvedRoadManager::Start()
{
    if (bendController && motorMover() != nullptr) {
        bendController->SetPivot(motorMover()->transform());
    }
    targetHorizontalSize = currentHorizontalSize;
    targetVerticalSize = currentVerticalSize;
    float stretch = 0.0f;
    if (GameStateManager::gameMode == GameMode::Dual) {
        randomRangeMin = -0.7f;
        randomRangeMax = 0.7f;
        stretch = Random::Range(4.0f, 6.0f);
    } else {
        stretch = Random::Range(7.0f, 10.0f);
    }
    timeStraightCurved = currentTimeStraightCurved = stretch;
    isStraightCurved = true;
    nextRandomizeTime = engine::Time::time() + timeInterval;
}

void CurvedRoadManager::Update()
{
    const float dt = engine::Time::deltaTime();
    // The straight stretch runs at any speed and returns early, so no bend is picked meanwhile.
    // After a bend it outlasts its fade: with timeStraightCurved at 8 and 3 extra seconds, the
    // road is flat after 8 s and stays flat until 11 s.
    if (currentTimeStraightCurved > 0.0f && isStraightCurved) {
        currentTimeStraightCurved -= dt;
        elapsedTime += dt;
        const float t = timeStraightCurved > 0.0f ? Mathf::Clamp01(elapsedTime / timeStraightCurved) : 1.0f;
        currentHorizontalSize = initialHorizontalSize * (1.0f - t);
        currentVerticalSize = initialVerticalSize * (1.0f - t);
        Apply();
        if (currentTimeStraightCurved <= 0.0f) {
            isStraightCurved = false;
            currentHorizontalSize = 0.0f;
            currentVerticalSize = 0.0f;
            Apply();
        }
        return;
    }
    const bool fast = BikeIsFast();
    if (!isLerping) {
        if (engine::Time::time() < nextRandomizeTime || !fast) {
            return;
        }
        // The default range of -0.5 to 0.5 gives horizontal targets from 0 to 1 and vertical ones
        // from -0.5 to 0; the Dual range gives -0.2 to 1.2 and -0.7 to 0.
        targetHorizontalSize = Random::Range(randomRangeMin + 0.5f, randomRangeMax + 0.5f);
        targetVerticalSize = Random::Range(randomRangeMin, 0.0f);
        initialHorizontalSize = currentHorizontalSize;
        initialVerticalSize = currentVerticalSize;
        elapsedTime = 0.0f;
        lerpDuration = Random::Range(randomIntervalMin, randomIntervalMax);
        isLerping = true;
    }
    // At 20 km/h or less elapsedTime stands still, so a half-finished bend holds its size and goes
    // on from there once the bike is fast again.
    if (fast) {
        elapsedTime += dt;
        const float t = lerpDuration > 0.0f ? Mathf::Clamp01(elapsedTime / lerpDuration) : 1.0f;
        currentHorizontalSize = initialHorizontalSize + (targetHorizontalSize - initialHorizontalSize) * t;
        currentVerticalSize = initialVerticalSize + (targetVerticalSize - initialVerticalSize) * t;
        Apply();
    }
    if (elapsedTime >= lerpDuration) {
        currentHorizontalSize = targetHorizontalSize;
        currentVerticalSize = targetVerticalSize;
        Apply();
        isLerping = false;
        if (Random::value() > 0.5f) {
            isStraightCurved = true;
            currentTimeStraightCurved = timeStraightCurved + Random::Range(0.0f, 5.0f);
            elapsedTime = 0.0f;
            initialHorizontalSize = currentHorizontalSize;
            initialVerticalSize = currentVerticalSize;
        }
        nextRandomizeTime = engine::Time::time() + timeInterval;
    }
}
