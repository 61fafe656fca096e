/*
 * Looks the holder up anew on each call, keeping no pointer.
 */
#include "game/ride/Weather/SceneObjectHolder.h"

SceneObjectHolder* SceneObjectHolder::Current()
{
    return engine::Object::FindObjectOfType<SceneObjectHolder>();
}
