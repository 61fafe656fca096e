/*
 * Turns the rotor by frame time, 3 degrees in 0.02 s; without a rotor it does nothing.
 */
#include "game/ride/Components/WindMillRotator.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void WindMillRotator::Update()
{
    if (rotatorTrans) {
        rotatorTrans->Rotate(engine::Vector3::up, 150.0f * engine::Time::deltaTime(), engine::Space::Self);
    }
}
