#pragma once
// A state of a state machine, supplied by the game.

#include "engine/core/color.h"

namespace Zarvo {

class IState {
public:
    virtual ~IState() = default;

    virtual void OnEnter() = 0;
    virtual void Tick() = 0;
    virtual void FixedTick() = 0;
    virtual void OnExit() = 0;
    // The colour of the state in debug drawing.
    virtual engine::Color GizmoState() { return engine::Color(0.0f, 0.0f, 0.0f, 0.0f); }
};

} // namespace Zarvo
