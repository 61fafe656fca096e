#pragma once
// Base of every framework module: registers itself with the root when it wakes, unregisters when
// it is destroyed, and is initialised by the root through OnInit.

#include "engine/core/behaviour.h"

namespace Zarvo {

class GameFrameworkComponent : public engine::Behaviour {
public:
    GameFrameworkComponent() = default;
    GameFrameworkComponent(const GameFrameworkComponent&) = default;
    ~GameFrameworkComponent() override;

    // Run by the root's initialisation walk, in registration order.
    virtual void OnInit() = 0;

    // Unregisters from the root. Public so the root can run it when it is destroyed itself;
    // a module that overrides it calls this one too.
    void OnDestroy() override;

protected:
    void Awake() override;
};

} // namespace Zarvo
