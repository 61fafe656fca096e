#pragma once
// What the player's bike and the race input need of the race manager, the HUD manager, the
// traffic manager and the endless road: their flags as plain fields, and the calls the bike makes
// on them counted. The race manager and the HUD manager write their flags here as they change
// (bike, countdown, finish, result shown), so a scene with them drives the bike through this link;
// a test without them sets the fields itself. The bike's crash and the traffic's close calls go to
// the real managers when the scene has them, and are counted here otherwise. One per race scene
// (Instance finds it or makes one); it dies with the scene. Main thread only.

#include "game/ride/Bike/TrafficSegment.h"
#include "game/ride/Data/GameTypes.h"
#include "game/ride/Utility/SingleBehaviour.h"

#include "engine/core/object.h"

#include <cstdint>
#include <string>

class MotorMover;
namespace engine {
class Transform;
}

class RaceStandIn : public SingleBehaviour<RaceStandIn> {
public:
    RaceStandIn() = default;
    RaceStandIn(const RaceStandIn&) = default;
    ~RaceStandIn() override = default;

    // Race manager: its bike; the level's goal was met; the countdown before the start is running.
    engine::Ref<MotorMover> motorMover;
    bool isLevelCompleted = false;
    bool isFirstCountdown = false;
    // HUD manager: the result screen is shown.
    bool isPanelGameOverActive = false;
    // Traffic manager: the layout of the road under the bike.
    TrafficSegment activeTrafficSegment{};
    // Endless road: the bike is inside a tunnel, and inside its dark part.
    bool isMotorInTunnel = false;
    bool isMotorInTunnelShadow = false;
    // Weather: the lens flare, when the race has one.
    engine::Ref<engine::Transform> lensFlare;
    // HUD manager: the lightning flashes the race effects started.
    int32_t thunderFlashCount = 0;

    // Calls received from the bike: the crash.
    int32_t crashCount = 0;
    // The race manager's close calls from traffic: how many, and whether the last car was on the
    // bike's left.
    int32_t closeCallCount = 0;
    // The race manager's speed at the last crash (km/h).
    float speedOnCrash = 0.0f;
    bool lastCloseCallIsLeft = false;
};
