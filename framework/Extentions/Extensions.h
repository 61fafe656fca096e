#pragma once

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Zarvo {

class Extensions {
public:
    // A new empty object named like `object` under `parent` (world position kept). When `parent`
    // already has a direct child of that name, logs an error and returns that child's object; a
    // missing parent logs "Parent is null" and gives nullptr. `object` is used only for its name.
    static engine::GameObject* CreateGO(const engine::GameObject* object, engine::Transform* parent);
};

} // namespace Zarvo
