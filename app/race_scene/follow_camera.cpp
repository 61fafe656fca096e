/*
 * Each late update reads the target's position, moves the camera by the offset, then turns it
 * toward the look-ahead point.
 */
#include "app/race_scene/follow_camera.h"

#include "engine/core/transform.h"

namespace lanesplit {

void FollowCamera::LateUpdate()
{
    const engine::Transform* followed = target.get();
    if (followed == nullptr) {
        return;
    }
    const engine::Vector3 at = followed->position();
    transform()->SetPosition(at + offset);
    transform()->LookAt(at + lookAhead);
}

} // namespace lanesplit
