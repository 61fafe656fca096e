#pragma once
// Tweens of transforms and rect transforms. Each is filed under the component it animates
// (Tweens::Kill(transform) stops them) and ends quietly when that component is destroyed. A null
// target gives an empty handle. `snapping` rounds the written values to whole numbers.

#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "engine/tween/tween.h"

#include <cstdint>
#include <vector>

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace engine::tween {

// Position: world (DOMove) or local (DOLocalMove), all axes or one.
Tween DOMove(Transform* target, Vector3 endValue, float duration, bool snapping = false);
Tween DOMoveX(Transform* target, float endValue, float duration, bool snapping = false);
Tween DOMoveY(Transform* target, float endValue, float duration, bool snapping = false);
Tween DOMoveZ(Transform* target, float endValue, float duration, bool snapping = false);
Tween DOLocalMove(Transform* target, Vector3 endValue, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform* target, float endValue, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform* target, float endValue, float duration, bool snapping = false);
Tween DOLocalMoveZ(Transform* target, float endValue, float duration, bool snapping = false);

// Rotation to Euler angles (degrees), world or local.
Tween DORotate(Transform* target, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* target, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);

// Local scale; a float scales every axis alike.
Tween DOScale(Transform* target, Vector3 endValue, float duration);
Tween DOScale(Transform* target, float endValue, float duration);
// One axis of the local scale.
Tween DOScaleX(Transform* target, float endValue, float duration);
Tween DOScaleY(Transform* target, float endValue, float duration);
Tween DOScaleZ(Transform* target, float endValue, float duration);

// Along waypoints from the current position, world or local, at an even speed. `resolution` is
// the number of samples per curved segment used to measure it. A cubic Bezier path takes its
// waypoints in threes: each waypoint, then the control point leaving the previous waypoint (the
// start, for the first), then the control point arriving at this waypoint; other counts are an
// error (logged, empty handle). SetOptions(true) closes the path, SetLookAt turns the object along
// it.
Tween DOPath(Transform* target, const std::vector<Vector3>& waypoints, float duration,
    PathType pathType = PathType::Linear, int32_t resolution = 10);
Tween DOLocalPath(Transform* target, const std::vector<Vector3>& waypoints, float duration,
    PathType pathType = PathType::Linear, int32_t resolution = 10);

// To a world position in `numJumps` hops of height `jumpPower`.
Tween DOJump(Transform* target, Vector3 endValue, float jumpPower, int32_t numJumps, float duration,
    bool snapping = false);

// Out towards `punch` (an offset: local position, local Euler angles or local scale) and back,
// oscillating about `vibrato` times a second; `elasticity` (0..1) is how far each swing goes past
// the start. Ends where it started.
Tween DOPunchPosition(Transform* target, Vector3 punch, float duration, int32_t vibrato = 10,
    float elasticity = 1.0f, bool snapping = false);
Tween DOPunchRotation(
    Transform* target, Vector3 punch, float duration, int32_t vibrato = 10, float elasticity = 1.0f);
Tween DOPunchScale(
    Transform* target, Vector3 punch, float duration, int32_t vibrato = 10, float elasticity = 1.0f);
// A punch of the local rotation that adds to whatever else turns it.
Tween DOBlendablePunchRotation(
    Transform* target, Vector3 punch, float duration, int32_t vibrato = 10, float elasticity = 1.0f);

// Random offsets up to `strength` per axis, about `vibrato` a second, each turned up to
// `randomness` degrees (0..180) from the opposite of the last; dying down with `fadeOut`. Ends where
// it started.
Tween DOShakePosition(Transform* target, float duration, Vector3 strength, int32_t vibrato = 10,
    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween DOShakePosition(Transform* target, float duration, float strength = 1.0f, int32_t vibrato = 10,
    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween DOShakeRotation(Transform* target, float duration, Vector3 strength, int32_t vibrato = 10,
    float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform* target, float duration, float strength = 90.0f, int32_t vibrato = 10,
    float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform* target, float duration, Vector3 strength, int32_t vibrato = 10,
    float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform* target, float duration, float strength = 1.0f, int32_t vibrato = 10,
    float randomness = 90.0f, bool fadeOut = true);

// Rect transforms.
Tween DOAnchorPos(RectTransform* target, Vector2 endValue, float duration, bool snapping = false);
Tween DOAnchorPosX(RectTransform* target, float endValue, float duration, bool snapping = false);
Tween DOAnchorPosY(RectTransform* target, float endValue, float duration, bool snapping = false);
Tween DOSizeDelta(RectTransform* target, Vector2 endValue, float duration, bool snapping = false);
Tween DOAnchorMax(RectTransform* target, Vector2 endValue, float duration, bool snapping = false);

} // namespace engine::tween
