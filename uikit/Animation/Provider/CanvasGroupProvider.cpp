/*
 * Fades a canvas group: ProgressTween saves the alpha, writes `from` and builds the fade before
 * the base sets it up, and Stop writes the saved alpha back.
 */
#include "uikit/Animation/Provider/CanvasGroupProvider.h"

#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "uikit/Extension/Extension.h"

namespace Plintra {

CanvasGroupProvider::~CanvasGroupProvider() = default;

void CanvasGroupProvider::ProgressTween(bool backwards)
{
    engine::CanvasGroup* group = Extension::GetOrAdd<engine::CanvasGroup>(gameObject());
    canvasGroup = group;
    initialAlpha = group->alpha();
    played_ = true;
    group->SetAlpha(from);
    tweener = engine::tween::DOFade(group, to, settings.duration);
    TweenBaseProvider::ProgressTween(backwards);
}

void CanvasGroupProvider::Stop()
{
    TweenBaseProvider::Stop();
    // Without played_, a group assigned before the first play would get the default initialAlpha
    // of 0 here.
    if (engine::CanvasGroup* group = canvasGroup.get(); group != nullptr && played_) {
        group->SetAlpha(initialAlpha);
    }
}

} // namespace Plintra
