/*
 * Moves the object's own transform from `from` to `to`: ProgressTween saves the position, jumps to
 * the start and builds the move, and Stop puts the object back.
 */
#include "uikit/Animation/Provider/PositionProvider.h"

#include "engine/core/transform.h"
#include "engine/tween/shortcuts.h"

namespace Plintra {

PositionProvider::~PositionProvider() = default;

void PositionProvider::ProgressTween(bool backwards)
{
    engine::Transform* own = transform();
    // Saved in local space even for a world move, so Stop returns the object to its place under
    // its parent if the parent has moved meanwhile.
    initialPosition = own->localPosition();
    played_ = true;
    if (isLocal) {
        own->SetLocalPosition(from);
        tweener = engine::tween::DOLocalMove(own, to, settings.duration);
    } else {
        own->SetPosition(from);
        tweener = engine::tween::DOMove(own, to, settings.duration);
    }
    TweenBaseProvider::ProgressTween(backwards);
}

void PositionProvider::Stop()
{
    TweenBaseProvider::Stop();
    if (played_) {
        transform()->SetLocalPosition(initialPosition);
    }
}

} // namespace Plintra
