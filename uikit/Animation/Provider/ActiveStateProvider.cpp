/*
 * Drives an object's active flag from a float tween: ProgressTween saves the flag, applies `from`
 * and builds the tween for the base to set up, and Stop restores the saved flag after the base has
 * stopped.
 */
#include "uikit/Animation/Provider/ActiveStateProvider.h"

#include "engine/core/game_object.h"

namespace Plintra {

ActiveStateProvider::~ActiveStateProvider() = default;

void ActiveStateProvider::ProgressTween(bool backwards)
{
    engine::GameObject* object = targetObject.get();
    if (object == nullptr) {
        return;
    }
    initialActive = object->activeSelf();
    played_ = true;
    object->SetActive(from);
    tweener = engine::tween::To([start = from ? 1.0f : 0.0f] { return start; },
        [switched = targetObject](float value) {
            if (engine::GameObject* at = switched.get()) {
                // From false to true, 0 is off and 0.1 is already on, so the object switches on
                // early; from true to false it stays on until the value reaches 0.
                at->SetActive(value > 0.0f);
            }
        },
        to ? 1.0f : 0.0f, settings.duration);
    TweenBaseProvider::ProgressTween(backwards);
}

void ActiveStateProvider::Stop()
{
    TweenBaseProvider::Stop();
    if (engine::GameObject* object = targetObject.get(); object != nullptr && played_) {
        object->SetActive(initialActive);
    }
}

} // namespace Plintra
