/*
 * Scales the turn by frame time, so the speed doesn't depend on the frame rate.
 */
#include "game/ride/Components/Rotator.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void Rotator::Update()
{
    // At speed 100, a 0.02 s frame gives 2 degrees, or -2 when inverted.
    float angle = speed * engine::Time::deltaTime();
    if (isInvert) {
        angle = -angle;
    }
    switch (asix) {
    case Asix::X:
        transform()->Rotate(engine::Vector3::right, angle, engine::Space::Self);
        break;
    case Asix::Y:
        transform()->Rotate(engine::Vector3::up, angle, engine::Space::Self);
        break;
    case Asix::Z:
        transform()->Rotate(engine::Vector3::forward, angle, engine::Space::Self);
        break;
    }
}
