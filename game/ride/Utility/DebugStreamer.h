#pragma once
// A developer overlay of the player's bike: top speed, rev limit, revs and gear, drawn with the
// immediate-mode GUI below the middle of the screen. The bike is the MotorMover of the object
// tagged "Motor", found the first time the overlay is drawn with one present.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class MotorMover;

class DebugStreamer : public engine::Behaviour {
public:
    void OnGUI() override;

    engine::Ref<MotorMover> motorMover;
};
