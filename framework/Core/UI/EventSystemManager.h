#pragma once
// Makes sure the loaded scenes have exactly one input event system: when it wakes it destroys the
// objects of every event system but the first, or makes one (with a standalone input module) on a
// new object "EventSystem" when there is none.

#include "engine/core/behaviour.h"

namespace Zarvo {

class EventSystemManager : public engine::Behaviour {
public:
    EventSystemManager() = default;
    EventSystemManager(const EventSystemManager&) = default;
    ~EventSystemManager() override;

protected:
    void Awake() override;
};

} // namespace Zarvo
