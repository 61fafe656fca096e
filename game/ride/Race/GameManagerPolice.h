#pragma once
// What the race manager's police chase needs of the units it spawns: the police bike ("PoliceMoto")
// and the police car ("PoliceCar") each carry a component with one of these interfaces, which the
// race manager starts right after placing the unit 25 units behind the player's bike.

#include "engine/core/game_object.h"

class MotorMover;

class IPoliceMotoUnit {
public:
    virtual ~IPoliceMotoUnit() = default;
    // Starts the unit against `motorMover`, on its right side when `targetRightPlayer`.
    virtual void InitPolice(MotorMover* motorMover, bool targetRightPlayer) = 0;
};

class IPoliceCarUnit {
public:
    virtual ~IPoliceCarUnit() = default;
    virtual void InitPoliceCar(MotorMover* motorMover) = 0;
};
