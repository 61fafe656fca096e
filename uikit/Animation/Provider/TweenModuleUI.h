#pragma once
// The kit's tweens of interface elements that the tweening library does not offer in this form.

#include "engine/core/vector.h"
#include "engine/tween/tween.h"

namespace engine {
class RectTransform;
}

namespace Plintra {

class TweenModuleUI {
public:
    // The anchored position, read as (x, y, 0), to `endValue` over `duration` seconds; the third
    // component is dropped when written. `snapping` writes whole numbers. Filed under `target`;
    // a null target gives an empty handle.
    static engine::tween::Tween DOAnchorPos(
        engine::RectTransform* target, engine::Vector3 endValue, float duration, bool snapping = false);
};

} // namespace Plintra
