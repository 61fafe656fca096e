/*
 * Resizes the root rectangle through its sizeDelta: ProgressTween saves the size, writes `from`
 * and builds the tween, and Stop writes the saved size back.
 */
#include "uikit/Animation/Provider/RectDeltaSizeProvider.h"

#include "engine/core/rect_transform.h"
#include "engine/tween/shortcuts.h"

namespace Plintra {

RectDeltaSizeProvider::~RectDeltaSizeProvider() = default;

void RectDeltaSizeProvider::ProgressTween(bool backwards)
{
    engine::RectTransform* rect = RequireRootRectTransform();
    // Leaves before anything is saved or built, so played_ keeps its value.
    if (rect == nullptr) {
        return;
    }
    const engine::Vector2 size = rect->sizeDelta();
    // Only x and y carry the size: (100, 40) is kept as (100, 40, 0), and Stop drops the z again.
    initialSize = {size.x, size.y, 0.0f};
    played_ = true;
    rect->SetSizeDelta({from.x, from.y});
    target = rect;
    tweener = engine::tween::DOSizeDelta(rect, {to.x, to.y}, settings.duration, false);
    TweenBaseProvider::ProgressTween(backwards);
}

void RectDeltaSizeProvider::Stop()
{
    TweenBaseProvider::Stop();
    if (engine::RectTransform* rect = RootRectTransform(); rect != nullptr && played_) {
        rect->SetSizeDelta({initialSize.x, initialSize.y});
    }
}

} // namespace Plintra
