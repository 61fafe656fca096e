/*
 * Tweens an image's fill amount: ProgressTween checks the image, saves its fill and builds the
 * tween, and Stop writes the saved fill back.
 */
#include "uikit/Animation/Provider/FillAmountProvider.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace Plintra {

FillAmountProvider::~FillAmountProvider() = default;

void FillAmountProvider::ProgressTween(bool backwards)
{
    engine::Image* filled = image.get();
    if (filled == nullptr) {
        return;
    }
    // The checks come before any state changes, so a refused play leaves the earlier tween and the
    // saved fill as they were.
    if (!filled->sprite()) {
        engine::Debug::LogWarning("Sprite is null", this);
        return;
    }
    if (filled->type() != engine::Image::Type::Filled) {
        engine::Debug::LogWarning("Image type is not filled", this);
        return;
    }
    target = filled;
    // Read before `from` is written, or Stop would put back `from`.
    initialFillAmount = filled->fillAmount();
    played_ = true;
    filled->SetFillAmount(from);
    tweener = engine::tween::To([start = from] { return start; },
        [fill = image](float value) {
            if (engine::Image* at = fill.get()) {
                at->SetFillAmount(value);
            }
        },
        to, settings.duration);
    TweenBaseProvider::ProgressTween(backwards);
}

void FillAmountProvider::Stop()
{
    TweenBaseProvider::Stop();
    // When no play has passed the checks, played_ is false and the image keeps its fill instead of
    // getting the default 0.
    if (engine::Image* filled = image.get(); filled != nullptr && played_) {
        filled->SetFillAmount(initialFillAmount);
    }
}

} // namespace Plintra
