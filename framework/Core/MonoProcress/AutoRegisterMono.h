#pragma once
// A component base that is registered with the update module while it is enabled. A derived class
// implements one of the receiver interfaces (IUpdate, IFixedUpdate, ILateUpdate).

#include "engine/core/behaviour.h"

namespace Zarvo {

class AutoRegisterMono : public engine::Behaviour {
public:
    ~AutoRegisterMono() override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    AutoRegisterMono() = default;
    AutoRegisterMono(const AutoRegisterMono&) = default;
};

} // namespace Zarvo
