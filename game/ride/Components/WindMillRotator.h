#pragma once
// Turns a wind mill's rotor about its own up axis at 150 degrees per second.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

class WindMillRotator : public engine::Behaviour {
public:
    WindMillRotator() = default;
    WindMillRotator(const WindMillRotator&) = default;
    ~WindMillRotator() override = default;

    void Update() override;

    // The part that turns; set on the template.
    engine::Ref<engine::Transform> rotatorTrans;
};
