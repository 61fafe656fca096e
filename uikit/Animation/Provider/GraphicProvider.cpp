/*
 * Tweens a graphic's colour: ProgressTween saves the colour, writes `from` and picks a plain or a
 * blending tween, and Stop writes the saved colour back.
 */
#include "uikit/Animation/Provider/GraphicProvider.h"

#include "engine/core/log.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/graphic.h"

namespace Plintra {

GraphicProvider::~GraphicProvider() = default;

engine::Graphic* GraphicProvider::Subject() const
{
    // The fallback is looked up on each call and not stored, so assigning `graphic` between a play
    // and Stop makes Stop write to the new graphic.
    if (engine::Graphic* set = graphic.get()) {
        return set;
    }
    return GetComponent<engine::Graphic>();
}

void GraphicProvider::ProgressTween(bool backwards)
{
    engine::Graphic* subject = Subject();
    if (subject == nullptr) {
        return;
    }
    startColor = subject->color();
    played_ = true;
    subject->SetColor(from);
    // The count includes this provider, so 2 means one other shares the object.
    if (GetComponents<GraphicProvider>().size() > 1) {
        engine::Debug::Log("Found multiple GraphicProvider entering color mixing mode!", this);
        tweener = engine::tween::DOBlendableColor(subject, to, settings.duration);
    } else {
        tweener = engine::tween::DOColor(subject, to, settings.duration);
    }
    TweenBaseProvider::ProgressTween(backwards);
}

void GraphicProvider::Stop()
{
    TweenBaseProvider::Stop();
    // Without played_, a Stop before the first play would paint the graphic with the default
    // startColor, whose alpha is 0.
    if (engine::Graphic* subject = Subject(); subject != nullptr && played_) {
        subject->SetColor(startColor);
    }
}

} // namespace Plintra
