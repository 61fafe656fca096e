/*
 * Finds the event cameras through the raycasters stored in the press and current hits, and keeps
 * the press history.
 */
#include "engine/ui/pointer_event_data.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic_raycaster.h"

namespace engine {

BaseEventData::~BaseEventData() = default;

PointerEventData::~PointerEventData() = default;

Camera* PointerEventData::pressEventCamera() const
{
    // Null without a recorded hit, and the camera is then null too.
    const BaseRaycaster* module = pointerPressRaycast.module.get();
    return module != nullptr ? module->eventCamera() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const
{
    const BaseRaycaster* module = pointerCurrentRaycast.module.get();
    return module != nullptr ? module->eventCamera() : nullptr;
}

void PointerEventData::SetPointerPress(GameObject* target)
{
    // Pressing A, B and B again keeps A as lastPress; without this check B would overwrite it.
    if (pointerPress.get() == target) {
        return;
    }
    lastPress = pointerPress;
    pointerPress = target;
}

} // namespace engine
