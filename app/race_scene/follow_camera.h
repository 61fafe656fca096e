#pragma once
// A plain camera that follows the race's bike from behind and above, looking ahead of it. It
// stands in for the race camera rig, which comes later.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

namespace engine {
class Transform;
}

namespace lanesplit {

class FollowCamera : public engine::Behaviour {
public:
    FollowCamera() = default;
    FollowCamera(const FollowCamera&) = default;
    ~FollowCamera() override = default;

    void LateUpdate() override;

    // The followed object; the camera stays where it is while there is none.
    engine::Ref<engine::Transform> target;
    // Where the camera sits and where it looks, relative to the target's position.
    engine::Vector3 offset{0.0f, 2.6f, -6.5f};
    engine::Vector3 lookAhead{0.0f, 1.0f, 12.0f};
};

} // namespace lanesplit
