#pragma once
// Gives the straight endless road the look of bends and hills: drives the curved-world controller
// with random horizontal and vertical bends while the bike rides faster than 20 km/h, and now and
// then flattens them for a straight stretch. The race starts with a straight stretch that flattens
// the authored bend. One per race scene. Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class CurvedWorldController;
}
class MotorMover;

class CurvedRoadManager : public engine::Behaviour {
public:
    CurvedRoadManager() = default;
    CurvedRoadManager(const CurvedRoadManager&) = default;
    ~CurvedRoadManager() override;

    // The race's bike.
    MotorMover* motorMover() const;

    void Start() override;
    void Update() override;

    engine::Ref<engine::CurvedWorldController> bendController;
    float randomRangeMin = -0.5f, randomRangeMax = 0.5f;
    float lerpDuration = 1.0f;
    float randomIntervalMin = 2.0f, randomIntervalMax = 5.0f;
    float currentHorizontalSize = 0.0f, currentVerticalSize = 0.0f;
    float timeStraightCurved = 0.0f;
    float currentTimeStraightCurved = 0.0f;
    bool isStraightCurved = false;
    float elapsedTime = 0.0f;
    float timeInterval = 1.0f;
    float nextRandomizeTime = 0.0f;
    float initialHorizontalSize = 0.0f, initialVerticalSize = 0.0f;
    float targetHorizontalSize = 0.0f, targetVerticalSize = 0.0f;
    bool isLerping = false;

private:
    void Apply();
    bool BikeIsFast() const;
};
