#pragma once
// The rider's kick at a car driving alongside. A kick to one side turns the camera that way, plays
// that leg's animation and, a quarter second later, casts two short rays sideways; a car they hit
// is knocked away through its kick receiver, counted by the race, and the game runs in slow motion
// for half a second of real time. Otherwise a miss sound plays. Keys 1 and 2 kick left and right.
// Sits on the player's bike (the police bike included). Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/layer_mask.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class IHitKick;
namespace engine {
class GameObject;
}

class Kick : public engine::Behaviour {
public:
    Kick() = default;
    Kick(const Kick&) = default;
    ~Kick() override = default;

    // Start a kick to that side when the cooldown has run out.
    void OnClickKickLeft() { StartKick(true); }
    void OnClickKickRight() { StartKick(false); }

    void Start() override;
    void Update() override;

    engine::LayerMask layerTarget;
    engine::Ref<engine::GameObject> kickModelLeft;
    engine::Ref<engine::GameObject> kickModelRight;
    float offsetX = 0.1f;
    float offsetY = 1.0f;
    float offsetZ = 0.5f;
    float rayDistance = 1.0f;
    float timeKickCooldown = 1.0f;
    float timeKick = 0.0f;
    float slowMotionScale = 0.1f;
    float slowMotionDuration = 0.5f;
    bool isSlowing = false;

private:
    void StartKick(bool isLeft);
    // The two rays to the side; a hit on a kick receiver knocks it away.
    void CheckHit(bool isLeft);
    // Whether the ray starting `alongZ` ahead of the bike hit a collider; `receiver` is that
    // collider's kick receiver, nullptr when it has none.
    bool Cast(bool isLeft, float alongZ, IHitKick*& receiver) const;
    void PlaySound(const char* first, const char* second) const;
    void SlowMotion();
    engine::Routine KickRoutine(float angle, bool isLeft);
    engine::Routine SlowMotionRoutine();
};
