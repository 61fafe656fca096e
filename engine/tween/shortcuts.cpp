/*
 * Turns a request to animate a transform or rect transform into a filled-in tween record and
 * returns a handle to it; no property is changed here. A public function picks a property accessor
 * (how to read and write one property) and a plugin (how values are worked out), then usually
 * hands both to a shared helper. The helpers get their record from detail::NewShortcut and give an
 * empty handle when it returns null. Accessors hold no state: they find the object and axis in the
 * record passed to them, so one constant serves all tweens of that property. The record stores the
 * accessor's address, so accessors must outlive the tweens, as these namespace-scope constants do.
 */
#include "engine/tween/shortcuts.h"

#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_record.h"

namespace engine::tween {

using detail::Plugin;
using detail::PropertyAccess;
using detail::SubjectOf;
using detail::TweenRecord;
using detail::TweenValue;

namespace {

// Transform properties. Rotations are read and written as quaternions.
constexpr PropertyAccess kPosition{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<Transform>(r)->position()); },
    [](TweenRecord& r, const TweenValue& v) { SubjectOf<Transform>(r)->SetPosition(detail::Vector3Of(v)); },
    [](TweenRecord& r, Vector3 direction) {
        // This third function turns the object to face a direction and is given only for whole
        // positions, the two accessors that Path is used with. The other accessors leave it null,
        // so it must be tested before a call.
        SubjectOf<Transform>(r)->SetRotation(Quaternion::LookRotation(direction));
    },
};
// The local counterpart of kPosition. Its direction is applied as a local rotation too, so that a
// path given in the parent's space also turns the object in that space.
constexpr PropertyAccess kLocalPosition{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<Transform>(r)->localPosition()); },
    [](TweenRecord& r, const TweenValue& v) {
        SubjectOf<Transform>(r)->SetLocalPosition(detail::Vector3Of(v));
    },
    [](TweenRecord& r, Vector3 direction) {
        SubjectOf<Transform>(r)->SetLocalRotation(Quaternion::LookRotation(direction));
    },
};
constexpr PropertyAccess kPositionAxis{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<Transform>(r)->position()[r.axis]); },
    [](TweenRecord& r, const TweenValue& v) {
        // The whole position is read again on every write and only one component replaced. With
        // axis 1 and a value of 5, (1, 2, 3) becomes (1, 5, 3). Tweens of different axes can
        // therefore run on one transform together, which a position remembered from the start
        // would break.
        Vector3 position = SubjectOf<Transform>(r)->position();
        position[r.axis] = detail::FloatOf(v);
        SubjectOf<Transform>(r)->SetPosition(position);
    },
    nullptr,
};
// Same read, replace and write as kPositionAxis, but in local space. The axis in the record must
// be 0, 1 or 2, as it indexes the vector directly.
constexpr PropertyAccess kLocalPositionAxis{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<Transform>(r)->localPosition()[r.axis]); },
    [](TweenRecord& r, const TweenValue& v) {
        Vector3 position = SubjectOf<Transform>(r)->localPosition();
        position[r.axis] = detail::FloatOf(v);
        SubjectOf<Transform>(r)->SetLocalPosition(position);
    },
    nullptr,
};
// Reads and writes quaternions, while the end value that Rotate stores is a vector of angles. A
// plugin used with this accessor has to convert between the two.
constexpr PropertyAccess kRotation{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<Transform>(r)->rotation()); },
    [](TweenRecord& r, const TweenValue& v) {
        SubjectOf<Transform>(r)->SetRotation(detail::QuaternionOf(v));
    },
    nullptr,
};
constexpr PropertyAccess kLocalRotation{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<Transform>(r)->localRotation()); },
    [](TweenRecord& r, const TweenValue& v) {
        SubjectOf<Transform>(r)->SetLocalRotation(detail::QuaternionOf(v));
    },
    nullptr,
};
constexpr PropertyAccess kLocalScale{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<Transform>(r)->localScale()); },
    [](TweenRecord& r, const TweenValue& v) { SubjectOf<Transform>(r)->SetLocalScale(detail::Vector3Of(v)); },
    nullptr,
};
// Replaces one scale component and keeps the current values of the other two, so DOScaleX and
// DOScaleY can overlap without undoing each other.
constexpr PropertyAccess kLocalScaleAxis{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<Transform>(r)->localScale()[r.axis]); },
    [](TweenRecord& r, const TweenValue& v) {
        Vector3 scale = SubjectOf<Transform>(r)->localScale();
        scale[r.axis] = detail::FloatOf(v);
        SubjectOf<Transform>(r)->SetLocalScale(scale);
    },
    nullptr,
};

// Rect transform properties.
constexpr PropertyAccess kAnchoredPosition{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<RectTransform>(r)->anchoredPosition()); },
    [](TweenRecord& r, const TweenValue& v) {
        SubjectOf<RectTransform>(r)->SetAnchoredPosition(detail::Vector2Of(v));
    },
    nullptr,
};
// A Vector2 is indexed here, so only axes 0 and 1 are valid; there is no Z variant among the
// public functions.
constexpr PropertyAccess kAnchoredPositionAxis{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<RectTransform>(r)->anchoredPosition()[r.axis]); },
    [](TweenRecord& r, const TweenValue& v) {
        Vector2 position = SubjectOf<RectTransform>(r)->anchoredPosition();
        position[r.axis] = detail::FloatOf(v);
        SubjectOf<RectTransform>(r)->SetAnchoredPosition(position);
    },
    nullptr,
};
constexpr PropertyAccess kSizeDelta{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<RectTransform>(r)->sizeDelta()); },
    [](TweenRecord& r, const TweenValue& v) {
        SubjectOf<RectTransform>(r)->SetSizeDelta(detail::Vector2Of(v));
    },
    nullptr,
};
constexpr PropertyAccess kAnchorMax{
    [](TweenRecord& r) { return detail::ValueOf(SubjectOf<RectTransform>(r)->anchorMax()); },
    [](TweenRecord& r, const TweenValue& v) {
        SubjectOf<RectTransform>(r)->SetAnchorMax(detail::Vector2Of(v));
    },
    nullptr,
};

// Builds a tween that goes from the property's own value to `end`. The shape of `end` must match
// what the accessor reads: a single float for the axis accessors, a whole vector for the others.
// `target` is a plain Object, so the compiler does not notice a rect transform accessor paired
// with a Transform. `axis` matters only to the axis accessors; the others ignore it.
Tween Value(Object* target, const PropertyAccess& access, const TweenValue& end, float duration,
    bool snapping, int32_t axis = 0)
{
    TweenRecord* r = detail::NewShortcut(target, access, Plugin::Value, duration);
    if (r == nullptr) {
        return {};
    }
    r->end = end;
    r->snapping = snapping;
    r->axis = axis;
    return detail::HandleOf(r);
}

// Stores the end as the three angles given, not as a quaternion. Angles keep what a quaternion
// loses: 360 degrees about an axis is the same orientation as 0, so whole turns can only be told
// apart while the end is still a vector.
Tween Rotate(
    Transform* target, const PropertyAccess& access, Vector3 endValue, float duration, RotateMode mode)
{
    TweenRecord* r = detail::NewShortcut(target, access, Plugin::Rotate, duration);
    if (r == nullptr) {
        return {};
    }
    r->end = detail::ValueOf(endValue);
    r->rotateMode = mode;
    return detail::HandleOf(r);
}

Tween Path(Transform* target, const PropertyAccess& access, const std::vector<Vector3>& waypoints,
    float duration, PathType pathType, int32_t resolution)
{
    // Tested before the waypoints, so that a null target gives its empty handle without logging an
    // error about the path.
    if (target == nullptr) {
        return {};
    }
    // Each Bezier segment takes three entries: 6 waypoints make two segments, while 7 leave a
    // remainder of 1 and are refused. The test comes before a record is taken, so a refused path
    // leaves none behind. An empty list has remainder 0 and passes.
    if (pathType == PathType::CubicBezier && waypoints.size() % 3 != 0) {
        Debug::LogError("Tween: a cubic Bezier path needs its waypoints in threes");
        return {};
    }
    TweenRecord* r = detail::NewShortcut(target, access, Plugin::Path, duration);
    if (r == nullptr) {
        return {};
    }
    r->pathType = pathType;
    // At least one sample per segment, so a resolution of 0 or below becomes 1.
    r->resolution = std::max(resolution, 1);
    // The waypoints are copied into the record, so the caller's vector may change or go away once
    // this returns.
    r->points.assign(waypoints.begin(), waypoints.end());
    return detail::HandleOf(r);
}

// Punches and shakes: `amount` is the punch, or the shake's strength.
Tween Oscillation(Transform* target, const PropertyAccess& access, Plugin plugin, Vector3 amount,
    float duration, int32_t vibrato, bool rotation)
{
    TweenRecord* r = detail::NewShortcut(target, access, plugin, duration);
    if (r == nullptr) {
        return {};
    }
    r->end = detail::ValueOf(amount);
    // Never below 1, so a vibrato of 0 or -3 is stored as 1 and later arithmetic has a positive
    // count to work with.
    r->vibrato = std::max(vibrato, 1);
    // Tells the plugin that `amount` is in angles while the accessor deals in quaternions. It must
    // be true exactly when the accessor is a rotation; the callers here pass true only with
    // kLocalRotation.
    r->rotationProperty = rotation;
    return detail::HandleOf(r);
}

// Adds the punch settings to the record Oscillation has filled. The plugin is a parameter because
// DOBlendablePunchRotation shares this path with the ordinary punches. Elasticity is stored as
// given, without clamping to a range.
Tween Punch(Transform* target, const PropertyAccess& access, Plugin plugin, Vector3 punch, float duration,
    int32_t vibrato, float elasticity, bool rotation, bool snapping)
{
    Tween tween = Oscillation(target, access, plugin, punch, duration, vibrato, rotation);
    // The record is fetched again through the handle, which gives null when Oscillation failed;
    // the empty handle is then returned unchanged.
    if (TweenRecord* r = tween.handle().Get()) {
        r->elasticity = elasticity;
        r->snapping = snapping;
    }
    return tween;
}

// Like Punch, but with the plugin fixed to Shake. Mind the order of the three flags: here it is
// fadeOut, rotation, snapping, while DOShakePosition takes snapping before fadeOut. All are bool,
// so a swap compiles without complaint.
Tween Shake(Transform* target, const PropertyAccess& access, float duration, Vector3 strength,
    int32_t vibrato, float randomness, bool fadeOut, bool rotation, bool snapping)
{
    Tween tween = Oscillation(target, access, Plugin::Shake, strength, duration, vibrato, rotation);
    if (TweenRecord* r = tween.handle().Get()) {
        r->randomness = randomness;
        r->fadeOut = fadeOut;
        r->snapping = snapping;
    }
    return tween;
}

} // namespace

Tween DOMove(Transform* target, Vector3 endValue, float duration, bool snapping)
{
    return Value(target, kPosition, detail::ValueOf(endValue), duration, snapping);
}

Tween DOMoveX(Transform* target, float endValue, float duration, bool snapping)
{
    // The last argument is the component index: 0 for X, 1 for Y, 2 for Z. The accessor and the
    // index together choose the property, and the end value is a single float.
    return Value(target, kPositionAxis, detail::ValueOf(endValue), duration, snapping, 0);
}

Tween DOMoveY(Transform* target, float endValue, float duration, bool snapping)
{
    return Value(target, kPositionAxis, detail::ValueOf(endValue), duration, snapping, 1);
}

Tween DOMoveZ(Transform* target, float endValue, float duration, bool snapping)
{
    return Value(target, kPositionAxis, detail::ValueOf(endValue), duration, snapping, 2);
}

Tween DOLocalMove(Transform* target, Vector3 endValue, float duration, bool snapping)
{
    return Value(target, kLocalPosition, detail::ValueOf(endValue), duration, snapping);
}

Tween DOLocalMoveX(Transform* target, float endValue, float duration, bool snapping)
{
    return Value(target, kLocalPositionAxis, detail::ValueOf(endValue), duration, snapping, 0);
}

Tween DOLocalMoveY(Transform* target, float endValue, float duration, bool snapping)
{
    return Value(target, kLocalPositionAxis, detail::ValueOf(endValue), duration, snapping, 1);
}

Tween DOLocalMoveZ(Transform* target, float endValue, float duration, bool snapping)
{
    return Value(target, kLocalPositionAxis, detail::ValueOf(endValue), duration, snapping, 2);
}

Tween DORotate(Transform* target, Vector3 endValue, float duration, RotateMode mode)
{
    return Rotate(target, kRotation, endValue, duration, mode);
}

Tween DOLocalRotate(Transform* target, Vector3 endValue, float duration, RotateMode mode)
{
    return Rotate(target, kLocalRotation, endValue, duration, mode);
}

Tween DOScale(Transform* target, Vector3 endValue, float duration)
{
    return Value(target, kLocalScale, detail::ValueOf(endValue), duration, false);
}

Tween DOScale(Transform* target, float endValue, float duration)
{
    // Goes through the vector overload, so 2 becomes (2, 2, 2). The axes start from their own
    // current values and only end up equal.
    return DOScale(target, Vector3(endValue, endValue, endValue), duration);
}

Tween DOScaleX(Transform* target, float endValue, float duration)
{
    return Value(target, kLocalScaleAxis, detail::ValueOf(endValue), duration, false, 0);
}

Tween DOScaleY(Transform* target, float endValue, float duration)
{
    return Value(target, kLocalScaleAxis, detail::ValueOf(endValue), duration, false, 1);
}

Tween DOScaleZ(Transform* target, float endValue, float duration)
{
    return Value(target, kLocalScaleAxis, detail::ValueOf(endValue), duration, false, 2);
}

Tween DOPath(Transform* target, const std::vector<Vector3>& waypoints, float duration, PathType pathType,
    int32_t resolution)
{
    // Shares kPosition with DOMove, which makes the waypoints world positions; DOLocalPath differs
    // only in its accessor.
    return Path(target, kPosition, waypoints, duration, pathType, resolution);
}

Tween DOLocalPath(Transform* target, const std::vector<Vector3>& waypoints, float duration, PathType pathType,
    int32_t resolution)
{
    return Path(target, kLocalPosition, waypoints, duration, pathType, resolution);
}

// Fills the record directly, as no helper takes a jump height. The end is a world position, since
// kPosition is used.
Tween DOJump(
    Transform* target, Vector3 endValue, float jumpPower, int32_t numJumps, float duration, bool snapping)
{
    TweenRecord* r = detail::NewShortcut(target, kPosition, Plugin::Jump, duration);
    if (r == nullptr) {
        return {};
    }
    r->end = detail::ValueOf(endValue);
    r->power = jumpPower;
    // The hop count is kept in the vibrato field, which the punches and shakes use for their own
    // count. Fewer than one hop is raised to one.
    r->vibrato = std::max(numJumps, 1);
    r->snapping = snapping;
    return detail::HandleOf(r);
}

Tween DOPunchPosition(
    Transform* target, Vector3 punch, float duration, int32_t vibrato, float elasticity, bool snapping)
{
    return Punch(
        target, kLocalPosition, Plugin::Punch, punch, duration, vibrato, elasticity, false, snapping);
}

// The punch is an offset in angles, hence the true flag for a rotation. Snapping is not offered to
// callers here and is passed as false.
Tween DOPunchRotation(Transform* target, Vector3 punch, float duration, int32_t vibrato, float elasticity)
{
    return Punch(target, kLocalRotation, Plugin::Punch, punch, duration, vibrato, elasticity, true, false);
}

Tween DOPunchScale(Transform* target, Vector3 punch, float duration, int32_t vibrato, float elasticity)
{
    return Punch(target, kLocalScale, Plugin::Punch, punch, duration, vibrato, elasticity, false, false);
}

Tween DOBlendablePunchRotation(
    Transform* target, Vector3 punch, float duration, int32_t vibrato, float elasticity)
{
    // Differs from DOPunchRotation only in the plugin; accessor and flags are the same, so a
    // change to one call probably belongs in the other.
    return Punch(target, kLocalRotation, Plugin::BlendablePunchRotation, punch, duration, vibrato, elasticity,
        true, false);
}

Tween DOShakePosition(Transform* target, float duration, Vector3 strength, int32_t vibrato, float randomness,
    bool snapping, bool fadeOut)
{
    // Reorders the caller's flags for Shake: fadeOut, then false because this is no rotation, then
    // snapping.
    return Shake(target, kLocalPosition, duration, strength, vibrato, randomness, fadeOut, false, snapping);
}

Tween DOShakePosition(Transform* target, float duration, float strength, int32_t vibrato, float randomness,
    bool snapping, bool fadeOut)
{
    // One strength is spread to all three axes, so 2 shakes with (2, 2, 2). The float overloads
    // for rotation and scale forward in the same way, which leaves the record to be filled in one
    // place.
    return DOShakePosition(
        target, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping, fadeOut);
}

Tween DOShakeRotation(
    Transform* target, float duration, Vector3 strength, int32_t vibrato, float randomness, bool fadeOut)
{
    return Shake(target, kLocalRotation, duration, strength, vibrato, randomness, fadeOut, true, false);
}

Tween DOShakeRotation(
    Transform* target, float duration, float strength, int32_t vibrato, float randomness, bool fadeOut)
{
    return DOShakeRotation(
        target, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

Tween DOShakeScale(
    Transform* target, float duration, Vector3 strength, int32_t vibrato, float randomness, bool fadeOut)
{
    return Shake(target, kLocalScale, duration, strength, vibrato, randomness, fadeOut, false, false);
}

Tween DOShakeScale(
    Transform* target, float duration, float strength, int32_t vibrato, float randomness, bool fadeOut)
{
    return DOShakeScale(
        target, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

Tween DOAnchorPos(RectTransform* target, Vector2 endValue, float duration, bool snapping)
{
    return Value(target, kAnchoredPosition, detail::ValueOf(endValue), duration, snapping);
}

Tween DOAnchorPosX(RectTransform* target, float endValue, float duration, bool snapping)
{
    // Changes only the horizontal component and leaves the vertical one to whatever else sets it,
    // such as a DOAnchorPosY running at the same time.
    return Value(target, kAnchoredPositionAxis, detail::ValueOf(endValue), duration, snapping, 0);
}

Tween DOAnchorPosY(RectTransform* target, float endValue, float duration, bool snapping)
{
    return Value(target, kAnchoredPositionAxis, detail::ValueOf(endValue), duration, snapping, 1);
}

Tween DOSizeDelta(RectTransform* target, Vector2 endValue, float duration, bool snapping)
{
    return Value(target, kSizeDelta, detail::ValueOf(endValue), duration, snapping);
}

Tween DOAnchorMax(RectTransform* target, Vector2 endValue, float duration, bool snapping)
{
    return Value(target, kAnchorMax, detail::ValueOf(endValue), duration, snapping);
}

} // namespace engine::tween
