/*
 * Slides the root rectangle by its anchored position: ProgressTween saves the position, writes
 * `from` and builds the tween, and Stop writes the saved position back.
 */
#include "uikit/Animation/Provider/RectPositionProvider.h"

#include "engine/core/rect_transform.h"
#include "uikit/Animation/Provider/TweenModuleUI.h"

namespace Plintra {

RectPositionProvider::~RectPositionProvider() = default;

void RectPositionProvider::ProgressTween(bool backwards)
{
    engine::RectTransform* rect = RequireRootRectTransform();
    if (rect == nullptr) {
        return;
    }
    const engine::Vector2 position = rect->anchoredPosition();
    // The z is a filler: (10, -20) is kept as (10, -20, 0), and Stop reads x and y only.
    initialPosition = {position.x, position.y, 0.0f};
    played_ = true;
    rect->SetAnchoredPosition({from.x, from.y});
    tweener = TweenModuleUI::DOAnchorPos(rect, to, settings.duration, false);
    TweenBaseProvider::ProgressTween(backwards);
}

void RectPositionProvider::Stop()
{
    TweenBaseProvider::Stop();
    // Without played_, a Stop before the first play would move the rectangle to a position that
    // was never recorded.
    if (engine::RectTransform* rect = RootRectTransform(); rect != nullptr && played_) {
        rect->SetAnchoredPosition({initialPosition.x, initialPosition.y});
    }
}

} // namespace Plintra
