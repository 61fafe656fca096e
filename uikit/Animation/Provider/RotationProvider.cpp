/*
 * Turns the root between two sets of Euler angles; unlike a play, which saves nothing, OnEnable
 * records the rotation that Stop writes back.
 */
#include "uikit/Animation/Provider/RotationProvider.h"

#include "engine/core/transform.h"
#include "engine/tween/shortcuts.h"

namespace Plintra {

RotationProvider::~RotationProvider() = default;

void RotationProvider::OnEnable()
{
    PlayOnEnable();
    const engine::Transform* root = RootTransform();
    // Read in the space isLocal names, and Stop writes in that space too, so isLocal must not
    // change in between: local angles would be applied as world ones.
    initialRotation = isLocal ? root->localEulerAngles() : root->eulerAngles();
}

void RotationProvider::ProgressTween(bool backwards)
{
    engine::Transform* root = RootTransform();
    // The start is set locally whatever isLocal says.
    root->SetLocalEulerAngles(from);
    tweener = isLocal ? engine::tween::DOLocalRotate(root, to, settings.duration, rotateMode)
                      : engine::tween::DORotate(root, to, settings.duration, rotateMode);
    TweenBaseProvider::ProgressTween(backwards);
}

void RotationProvider::Stop()
{
    TweenBaseProvider::Stop();
    engine::Transform* root = RootTransform();
    if (isLocal) {
        root->SetLocalEulerAngles(initialRotation);
    } else {
        root->SetEulerAngles(initialRotation);
    }
}

} // namespace Plintra
