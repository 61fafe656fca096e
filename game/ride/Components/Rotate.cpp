/*
 * Adds a fixed turn each update; at 2 degrees, 180 updates make a full circle.
 */
#include "game/ride/Components/Rotate.h"

#include "engine/core/transform.h"

void Rotate::Update()
{
    transform()->Rotate(engine::Vector3::up, speed, engine::Space::World);
}
