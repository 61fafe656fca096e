/*
 * Shakes the root's position, rotation or scale and puts it back to a rest value on Stop.
 * SetValueTween finds that value for the current typeShake: the end value of a matching provider
 * on the same object, else what the root has now. OnEnable and ProgressTween both call it, so the
 * value is fresh before a shake is built.
 */
#include "uikit/Animation/Provider/ShakeProvider.h"

#include "engine/core/transform.h"
#include "engine/tween/shortcuts.h"
#include "uikit/Animation/Provider/PositionProvider.h"
#include "uikit/Animation/Provider/RotationProvider.h"
#include "uikit/Animation/Provider/ScaleProvider.h"
#include "uikit/Extension/Extension.h"

namespace Plintra {

ShakeProvider::~ShakeProvider() = default;

void ShakeProvider::OnEnable()
{
    PlayOnEnable();
    scaleProvider = GetComponent<ScaleProvider>();
    rotationProvider = GetComponent<RotationProvider>();
    positionProvider = GetComponent<PositionProvider>();
    // Sets the rest value again now that the neighbouring providers are known; on the first
    // enable, a play started above had to do without them.
    SetValueTween();
}

void ShakeProvider::SetValueTween()
{
    const engine::Transform* root = RootTransform();
    switch (typeShake) {
    case TypeShake::Scale:
        // The neighbour may still be animating: if it scales from 0 to 1 and the root is at 0.3
        // now, taking `to` makes Stop settle at 1 instead of 0.3.
        originalScale = scaleProvider ? scaleProvider->to : root->localScale();
        break;
    case TypeShake::Rotation:
        originalRotation = rotationProvider ? rotationProvider->to : root->localEulerAngles();
        break;
    case TypeShake::Position:
        originalPosition = positionProvider ? positionProvider->to : root->localPosition();
        break;
    }
}

void ShakeProvider::ProgressTween(bool backwards)
{
    // Must run before the tween is built, while the root has not been shaken by it; it also picks
    // up a typeShake or a neighbour's `to` changed since the last play.
    SetValueTween();
    engine::Transform* root = RootTransform();
    const engine::Vector3 shake = isRandom ? Extension::RandomVector3(-strength, strength) : strength;
    const float duration = settings.duration;
    switch (typeShake) {
    case TypeShake::Position:
        tweener
            = engine::tween::DOShakePosition(root, duration, shake, vibrato, randomness, snapping, fadeOut);
        break;
    case TypeShake::Rotation:
        tweener = engine::tween::DOShakeRotation(root, duration, shake, vibrato, randomness, fadeOut);
        break;
    case TypeShake::Scale:
        tweener = engine::tween::DOShakeScale(root, duration, shake, vibrato, randomness, fadeOut);
        break;
    }
    TweenBaseProvider::ProgressTween(backwards);
}

void ShakeProvider::Stop()
{
    TweenBaseProvider::Stop();
    engine::Transform* root = RootTransform();
    // Writes back the shaken property alone, leaving the other two to whatever else animates them.
    // typeShake must stay the same from the play to here, or a value not refreshed for that play
    // would be written.
    switch (typeShake) {
    case TypeShake::Position:
        root->SetLocalPosition(originalPosition);
        break;
    case TypeShake::Rotation:
        root->SetLocalEulerAngles(originalRotation);
        break;
    case TypeShake::Scale:
        root->SetLocalScale(originalScale);
        break;
    }
}

} // namespace Plintra
