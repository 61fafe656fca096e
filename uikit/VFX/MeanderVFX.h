#pragma once
// A meandering sway: from a random phase, the object turns angle x s degrees about its own z axis
// and slides pos x s along local x, s being the sine of `speed` radians per second of scaled time.

#include "engine/core/behaviour.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

class MeanderVFX : public engine::Behaviour {
public:
    MeanderVFX() = default;
    MeanderVFX(const MeanderVFX&) = default;
    ~MeanderVFX() override;

    // Picks the phase and records the rest rotation (world) and position (local).
    void Start() override;
    void Update() override;

    float pos = 0.0f;
    float angle = 5.0f; // degrees
    float speed = 2.0f;
    engine::Quaternion startRotation = engine::Quaternion::identity;
    engine::Vector3 startPosition;
    float time = 0.0f;
};
