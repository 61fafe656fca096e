#pragma once
// Keeps an object across scene loads. Set in a scene with `_isDontDestroyOnLoad`, it is a
// one-of-a-kind marker: when it wakes while another active component of its exact class exists,
// it destroys its own object instead. Added by code, it keeps its object only when told to.

#include "engine/core/behaviour.h"

namespace engine {
class Component;
}

namespace Zarvo {

class DontDestroy : public engine::Behaviour {
public:
    DontDestroy() = default;
    DontDestroy(const DontDestroy&) = default;
    ~DontDestroy() override;

    // Marks its own object to survive scene loads.
    void DontDesGOOnLoad();
    // Marks the given component's object to survive scene loads.
    void DontDesMonoOnLoad(engine::Component* component);

    // Set in the scene: keep the object (or, as a duplicate, destroy it) when it wakes.
    bool _isDontDestroyOnLoad = false;

protected:
    void Awake() override;
};

} // namespace Zarvo
