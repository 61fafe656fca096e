#pragma once
// Base of the components an entity owns.

#include "engine/core/behaviour.h"

namespace Zarvo {

class EComponent : public engine::Behaviour {
public:
    EComponent() = default;
    EComponent(const EComponent&) = default;
    ~EComponent() override;
};

} // namespace Zarvo
