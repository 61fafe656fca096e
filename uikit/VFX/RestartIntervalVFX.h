#pragma once
// A blinker: every `interval` seconds of scaled time the target is switched on, then off, and so on.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

class RestartIntervalVFX : public engine::Behaviour {
public:
    RestartIntervalVFX() = default;
    RestartIntervalVFX(const RestartIntervalVFX&) = default;
    ~RestartIntervalVFX() override;

    void Update() override;

    float interval = 1.0f; // seconds
    bool isActivated = false;
    engine::Ref<engine::GameObject> target;
    float clock = 0.0f;
};
