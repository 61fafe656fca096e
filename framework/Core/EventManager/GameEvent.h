#pragma once
// Base of the typed events the event bus carries: each event class derives from it and adds its
// own fields.

namespace Zarvo {

class GameEvent {
public:
    GameEvent() = default;
    GameEvent(const GameEvent&) = default;
    GameEvent& operator=(const GameEvent&) = default;
    virtual ~GameEvent() = default;
};

} // namespace Zarvo
