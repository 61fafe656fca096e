#pragma once
// The versus race's bot bike and rider templates, built from boxes and cylinders with each kind's
// authored values (gears, torque, brakes, handling and its curve, wheels), registered as prefabs
// under "Bikes/Moto" + the kind's name and "Drivers/DriverFemale2". A bot carries its front
// lights (CarLights), its flat shadow and the point its name tag follows; its body collider is a
// trigger so the bike only stops by its own sweep, never by a physics push.

#include "game/modes/MultiPlayerMode/BikeKind.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
}

struct BotTemplates {
    // One kind's authored values.
    struct Values {
        eBike kind;
        // Gear ratios first gear first; base torque; brake deceleration (units/s^2).
        std::array<float, 5> gearRatios;
        float force;
        float breakForce;
        // Lateral speed (units/s) and steering rate; the lateral share at a stopped bike (the
        // curve rises to 1 at top speed).
        float handlingMaxSpeed;
        float handlingAcceleration;
        float handlingAtRest;
        float wheelRadius;
    };
    static const std::array<Values, 5>& Authored();

    static engine::GameObject* BuildBike(eBike kind);
    static engine::GameObject* BuildRider();
    // Registers every kind's bike and the rider.
    static void Register();
};
