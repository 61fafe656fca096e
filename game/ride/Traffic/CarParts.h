#pragma once
// What the traffic cars and the police car share: switching their parts (lights, shadows) on and off
// by the graphics quality.

#include "game/ride/Data/Globals.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace car_parts {

// Shows or hides a part the car may not have.
inline void Show(const engine::Ref<engine::GameObject>& object, bool on)
{
    if (object) {
        object->SetActive(on);
    }
}

inline engine::GameObject* ObjectOf(const engine::Ref<engine::Transform>& at)
{
    return at ? at->gameObject() : nullptr;
}

inline bool IsHighGfx()
{
    return Globals::graphicsQuality == GraphicsQuality::High;
}

} // namespace car_parts
