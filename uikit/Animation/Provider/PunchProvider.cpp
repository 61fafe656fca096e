/*
 * Swings the root's position, rotation or scale along a punch vector. ProgressTween saves the
 * root's local state, chooses the vector and builds the tween that typeShake names, before the
 * base sets it up. Stop runs the base's stop first, so the restored values are written last.
 */
#include "uikit/Animation/Provider/PunchProvider.h"

#include "engine/core/transform.h"
#include "engine/tween/shortcuts.h"
#include "uikit/Extension/Extension.h"

namespace Plintra {

PunchProvider::~PunchProvider() = default;

void PunchProvider::ProgressTween(bool backwards)
{
    engine::Transform* root = RootTransform();
    // All three are saved whatever typeShake is, so Stop still restores the right one if the type
    // changes in between; it also undoes other changes made to them during the play.
    _originalPosition = root->localPosition();
    _originalRotation = root->localEulerAngles();
    _originalScale = root->localScale();
    played_ = true;
    // Drawn when the tween is built, so a new play gets a new vector: strength (1, 1, 1) gives one
    // between (-1, -1, -1) and (1, 1, 1).
    const engine::Vector3 punch = isRandom ? Extension::RandomVector3(-strength, strength) : strength;
    const float duration = settings.duration;
    switch (typeShake) {
    case TypePunch::Position:
        tweener = engine::tween::DOPunchPosition(root, punch, duration, vibrato, elasticity, snapping);
        break;
    case TypePunch::Rotation:
        tweener = engine::tween::DOPunchRotation(root, punch, duration, vibrato, elasticity);
        break;
    case TypePunch::RotationBlend:
        tweener = engine::tween::DOBlendablePunchRotation(root, punch, duration, vibrato, elasticity);
        break;
    case TypePunch::Scale:
        tweener = engine::tween::DOPunchScale(root, punch, duration, vibrato, elasticity);
        break;
    }
    TweenBaseProvider::ProgressTween(backwards);
}

void PunchProvider::Stop()
{
    TweenBaseProvider::Stop();
    if (!played_) {
        return;
    }
    engine::Transform* root = RootTransform();
    root->SetLocalPosition(_originalPosition);
    root->SetLocalEulerAngles(_originalRotation);
    root->SetLocalScale(_originalScale);
}

} // namespace Plintra
