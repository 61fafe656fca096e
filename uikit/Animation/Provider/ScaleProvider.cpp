/*
 * Scales the root with a tween that the base sets up; plays save nothing, so repeated plays all
 * stop at the scale recorded by OnEnable.
 */
#include "uikit/Animation/Provider/ScaleProvider.h"

#include "engine/core/transform.h"
#include "engine/tween/shortcuts.h"

namespace Plintra {

ScaleProvider::~ScaleProvider() = default;

void ScaleProvider::OnEnable()
{
    PlayOnEnable();
    // Must follow PlayOnEnable for `from` to be the recorded scale after a play on enable.
    initialScale = RootTransform()->localScale();
}

void ScaleProvider::ProgressTween(bool backwards)
{
    engine::Transform* root = RootTransform();
    root->SetLocalScale(from);
    tweener = engine::tween::DOScale(root, to, settings.duration);
    TweenBaseProvider::ProgressTween(backwards);
}

void ScaleProvider::Stop()
{
    TweenBaseProvider::Stop();
    RootTransform()->SetLocalScale(initialScale);
}

} // namespace Plintra
