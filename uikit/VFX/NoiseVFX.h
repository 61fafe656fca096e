#pragma once
// A random jitter: every `duration` seconds of scaled time the object jumps to a random local
// position inside a circle of radius `strength` (z = 0). With duration 0 it jumps every frame in
// which time passes; while the game is paused it stands still.

#include "engine/core/behaviour.h"

class NoiseVFX : public engine::Behaviour {
public:
    NoiseVFX() = default;
    NoiseVFX(const NoiseVFX&) = default;
    ~NoiseVFX() override;

    void Start() override;
    void Update() override;

    float strength = 0.1f;
    float duration = 0.0f; // seconds
    float currentDuration = 0.0f;
};
