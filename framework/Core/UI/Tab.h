#pragma once
// A page of a tabbed screen, switched by its tab group.

#include "engine/core/behaviour.h"

namespace Zarvo {

class Tab : public engine::Behaviour {
public:
    virtual void Initialize() = 0;
    virtual void Active() = 0;
    virtual void DeActive() = 0;
};

} // namespace Zarvo
