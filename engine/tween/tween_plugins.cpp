// How each kind of tween captures its start and turns progress into values.
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/tween/tween_record.h"

#include <algorithm>
#include <cmath>

namespace engine::tween::detail {

namespace {

// Goes through the record's accessor, so Startup, ApplyFrom and ApplyProgress each check
// SubjectsAlive before they reach this or Write.
TweenValue Read(TweenRecord& r)
{
    return r.access->read(r);
}

void Write(TweenRecord& r, const TweenValue& value)
{
    r.access->write(r, value);
}

double Snap(double v)
{
    return static_cast<double>(Mathf::Round(static_cast<float>(v)));
}

TweenValue Snapped(const TweenValue& v)
{
    return {Snap(v.x), Snap(v.y), Snap(v.z), Snap(v.w)};
}

// Signed shortest turn per axis: from 350 to 10 gives 20, not -340.
Vector3 DeltaAngles(Vector3 from, Vector3 to)
{
    return {
        Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y), Mathf::DeltaAngle(from.z, to.z)};
}

// --- Paths ---------------------------------------------------------------------------------------

int32_t SamplesPerSegment(const TweenRecord& r)
{
    // A straight segment is measured exactly by its two ends, so one sample is enough. The floor
    // of 1 for curves keeps a zero or negative resolution from dividing by zero in BuildPath and
    // PathPoint.
    return r.pathType == PathType::Linear ? 1 : std::max(r.resolution, 1);
}

// A Catmull-Rom control point: beyond the ends, the path mirrors itself (open) or wraps (closed).
Vector3 Control(const TweenRecord& r, int32_t i)
{
    const auto& p = r.points;
    const auto n = static_cast<int32_t>(p.size());
    if (i >= 0 && i < n) {
        return p[static_cast<size_t>(i)];
    }
    // A closed path repeats its first point at the end, so the neighbour before the start is the
    // second to last point and the one after the end is p[1]. Using the repeated point itself
    // would give a zero-length step and a kink at the seam.
    if (r.closedPath && n > 2) {
        return i < 0 ? p[static_cast<size_t>(n - 2)] : p[1];
    }
    if (i < 0) {
        // Reflects p[1] through p[0]: with p[0] at x = 0 and p[1] at x = 3, the control point lies
        // at x = -3. This needs at least two points, which any path with a segment has.
        return 2.0f * p[0] - p[1];
    }
    return 2.0f * p[static_cast<size_t>(n - 1)] - p[static_cast<size_t>(n - 2)];
}

Vector3 SegmentPoint(const TweenRecord& r, int32_t segment, float u)
{
    const auto& p = r.points;
    switch (r.pathType) {
    case PathType::CatmullRom: {
        const Vector3 p0 = Control(r, segment - 1);
        const Vector3 p1 = p[static_cast<size_t>(segment)];
        const Vector3 p2 = p[static_cast<size_t>(segment + 1)];
        const Vector3 p3 = Control(r, segment + 2);
        const float u2 = u * u;
        const float u3 = u2 * u;
        // The cubic equals p1 at u = 0 and p2 at u = 1, so the curve passes through every
        // waypoint; p0 and p3 only shape the tangents there.
        return 0.5f
            * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2
                + (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
    }
    case PathType::CubicBezier: {
        // Points: the start, then per segment its end point and the control points leaving the
        // previous point and arriving at the end point.
        const auto base = static_cast<size_t>(1 + 3 * segment);
        // Segment 1 has base 4: it runs from p[1], the end of segment 0, to p[4], with p[5] and
        // p[6] as control points. Only segment 0 starts at p[0].
        const Vector3 a = segment == 0 ? p[0] : p[base - 3];
        const Vector3 end = p[base];
        const Vector3 c1 = p[base + 1];
        const Vector3 c2 = p[base + 2];
        const float v = 1.0f - u;
        return v * v * v * a + 3.0f * v * v * u * c1 + 3.0f * v * u * u * c2 + u * u * u * end;
    }
    case PathType::Linear:
    default:
        return Vector3::LerpUnclamped(
            p[static_cast<size_t>(segment)], p[static_cast<size_t>(segment + 1)], u);
    }
}

// The point at a fraction of the path's length.
Vector3 PathPoint(const TweenRecord& r, float percent)
{
    // Happens when the path holds nothing but its start, or before BuildPath has filled it; the
    // length table must not be read then.
    if (r.segments <= 0) {
        return r.points.empty() ? Vector3::zero : r.points[0];
    }
    percent = Mathf::Clamp01(percent);
    const int32_t perSegment = SamplesPerSegment(r);
    float sample = 0.0f;
    // All points coincide, so there is no length to divide up; progress is spread evenly over the
    // samples instead.
    if (r.pathLength <= 0.0f) {
        sample = percent * static_cast<float>(r.segments * perSegment);
    } else {
        const float target = percent * r.pathLength;
        // Finds the first table entry at or past the target length, then interpolates back from
        // it. With lengths {0, 2, 6} and percent 0.5 the target is 3, so i = 2, f = (3 - 2) / 4 =
        // 0.25 and sample = 1.25. On a linear path that is a quarter of the way along segment 1.
        // This keeps the speed even however the waypoints are spaced.
        const auto it = std::lower_bound(r.lengths.begin(), r.lengths.end(), target);
        // At percent 0 the search returns entry 0, which has no entry before it, hence the lower
        // bound of 1.
        const auto i = std::clamp<std::ptrdiff_t>(
            it - r.lengths.begin(), 1, static_cast<std::ptrdiff_t>(r.lengths.size()) - 1);
        const float before = r.lengths[static_cast<size_t>(i - 1)];
        const float span = r.lengths[static_cast<size_t>(i)] - before;
        const float f = span > 0.0f ? Mathf::Clamp01((target - before) / span) : 0.0f;
        sample = static_cast<float>(i - 1) + f;
    }
    const float position = sample / static_cast<float>(perSegment);
    // At percent 1 the position can equal the segment count; the clamp picks the last segment with
    // u = 1 rather than reading past the points.
    const int32_t segment = std::clamp(static_cast<int32_t>(position), 0, r.segments - 1);
    return SegmentPoint(r, segment, position - static_cast<float>(segment));
}

// Puts the start in front of the waypoints, closes the path if asked, and tabulates the running
// length that PathPoint searches. It edits points in place, so a second run on the same points
// would add another start.
void BuildPath(TweenRecord& r, Vector3 startPoint)
{
    auto& p = r.points;
    p.insert(p.begin(), startPoint);
    if (r.closedPath) {
        if (r.pathType == PathType::CubicBezier) {
            // Read before the pushes below, while the third point from the back is still the end
            // of the last segment. The closing segment's control points lie at thirds of the line
            // from there to the start, which makes it straight. They are pushed in the order
            // SegmentPoint expects: end, then leaving, then arriving.
            const Vector3 last = p.size() >= 4 ? p[p.size() - 3] : startPoint;
            p.push_back(startPoint);
            p.push_back(Vector3::LerpUnclamped(last, startPoint, 1.0f / 3.0f));
            p.push_back(Vector3::LerpUnclamped(last, startPoint, 2.0f / 3.0f));
        } else {
            p.push_back(startPoint);
        }
    }
    const auto n = static_cast<int32_t>(p.size());
    // Each Bezier segment takes three points after the start, so 7 points make 2 segments; other
    // kinds need one point per segment.
    r.segments = r.pathType == PathType::CubicBezier ? (n - 1) / 3 : n - 1;
    r.lengths.clear();
    r.pathLength = 0.0f;
    if (r.segments <= 0) {
        return;
    }
    const int32_t perSegment = SamplesPerSegment(r);
    // The leading zero makes entry i the length up to sample i, so the table has segments *
    // perSegment + 1 entries: 3 segments at resolution 10 give 31.
    r.lengths.push_back(0.0f);
    Vector3 previous = p[0];
    float length = 0.0f;
    for (int32_t s = 0; s < r.segments; ++s) {
        for (int32_t k = 1; k <= perSegment; ++k) {
            const Vector3 point = SegmentPoint(r, s, static_cast<float>(k) / static_cast<float>(perSegment));
            length += Vector3::Distance(previous, point);
            r.lengths.push_back(length);
            previous = point;
        }
    }
    r.pathLength = length;
}

void LookAlongPath(TweenRecord& r, float percent, Vector3 position)
{
    percent = Mathf::Clamp01(percent);
    float ahead = percent + r.lookAhead;
    if (ahead > 1.0f) {
        // A closed path looks past the seam, so 1.05 becomes 0.05; an open one looks at its end
        // point.
        ahead = r.closedPath ? ahead - 1.0f : 1.0f;
    }
    Vector3 direction = PathPoint(r, ahead) - position;
    // At the end of an open path the point ahead is the current position, so the heading is taken
    // from the point behind. If that coincides too, the rotation is left as it was.
    if (direction.sqrMagnitude() < 1e-12f) {
        direction = position - PathPoint(r, std::max(percent - r.lookAhead, 0.0f));
    }
    if (direction.sqrMagnitude() < 1e-12f) {
        return;
    }
    r.access->look(r, direction);
}

// --- Punches and shakes -------------------------------------------------------------------------

float Seconds(Ticks ticks)
{
    return static_cast<float>(TicksToSeconds(ticks));
}

// Offsets from the start: out to the punch, back past the start by `elasticity` of the swing, and
// so on with shrinking swings, ending at the start.
void BuildPunch(TweenRecord& r)
{
    const Vector3 punch = Vector3Of(r.end);
    const int32_t swings
        = std::max(1, static_cast<int32_t>(static_cast<float>(r.vibrato) * Seconds(r.duration)));
    const float elasticity = Mathf::Clamp01(r.elasticity);
    r.points.clear();
    r.points.push_back(Vector3::zero);
    for (int32_t i = 1; i <= swings; ++i) {
        const float decay = 1.0f - static_cast<float>(i - 1) / static_cast<float>(swings);
        const float side = (i % 2) == 1 ? 1.0f : -elasticity;
        r.points.push_back(punch * (decay * side));
    }
    r.points.push_back(Vector3::zero);
}

// A random axis at right angles to v. When the random vector is almost parallel to v the cross
// product is too short to normalise, so a fixed axis is used, chosen not to be parallel to a unit
// v.
Vector3 Perpendicular(Vector3 v)
{
    Vector3 axis = Vector3::Cross(v, Random::onUnitSphere());
    if (axis.sqrMagnitude() < 1e-8f) {
        axis = Vector3::Cross(v, std::fabs(v.y) < 0.9f ? Vector3::up : Vector3::right);
    }
    return axis.normalized();
}

// Random offsets within `strength`: each heads roughly opposite the one before, turned by up to
// `randomness` degrees; they die down towards the end with `fadeOut`, and end at the start.
void BuildShake(TweenRecord& r)
{
    const Vector3 strength = Vector3Of(r.end);
    // At least 2, so that there is one random offset and the fade's division by count - 1 stays
    // valid.
    const int32_t count
        = std::max(2, static_cast<int32_t>(static_cast<float>(r.vibrato) * Seconds(r.duration)));
    const float randomness = std::clamp(r.randomness, 0.0f, 180.0f);
    r.points.clear();
    r.points.push_back(Vector3::zero);
    Vector3 direction = Random::onUnitSphere();
    for (int32_t i = 1; i < count; ++i) {
        if (i > 1) {
            const float angle = Random::Range(-randomness, randomness);
            // The axis is perpendicular to the direction, so the angle is exactly how far the new
            // heading strays from straight back; a randomness of 0 shakes to and fro along one
            // line.
            direction = Quaternion::AngleAxis(angle, Perpendicular(direction)) * -direction;
        }
        const float fade
            = r.fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(count - 1) : 1.0f;
        r.points.push_back(Vector3::Scale(direction, strength) * fade);
    }
    r.points.push_back(Vector3::zero);
}

Vector3 OffsetAt(const TweenRecord& r, float eased)
{
    const auto segments = static_cast<int32_t>(r.points.size()) - 1;
    if (segments <= 0) {
        return Vector3::zero;
    }
    const float x = Mathf::Clamp01(eased) * static_cast<float>(segments);
    // At full progress x equals the segment count, so the index is held back to keep i + 1 in
    // range.
    const int32_t i = std::min(static_cast<int32_t>(x), segments - 1);
    return Vector3::LerpUnclamped(
        r.points[static_cast<size_t>(i)], r.points[static_cast<size_t>(i + 1)], x - static_cast<float>(i));
}

} // namespace

// Captures the current value as the start and works out what ApplyProgress needs. Returns false
// with the record unchanged when a subject is gone. Relative ends and path points are rewritten in
// place, so a repeat run would add the start again.
bool Startup(TweenRecord& r)
{
    if (!SubjectsAlive(r)) {
        return false;
    }
    switch (r.plugin) {
    case Plugin::Value:
    case Plugin::Int:
        r.start = Read(r);
        if (r.relative) {
            r.end = r.start + r.end;
        }
        r.change = r.end - r.start;
        break;
    case Plugin::Quaternion:
        r.start = Read(r);
        if (r.relative) {
            r.end = ValueOf(QuaternionOf(r.start) * QuaternionOf(r.end));
        }
        break;
    case Plugin::Rotate: {
        const Quaternion current = QuaternionOf(Read(r));
        // What start holds depends on the mode: Euler angles for the two Fast modes, the
        // quaternion itself for the axis modes. ApplyProgress has to read it back the same way.
        if (r.rotateMode == RotateMode::Fast || r.rotateMode == RotateMode::FastBeyond360) {
            const Vector3 from = current.eulerAngles();
            const Vector3 to = r.relative ? from + Vector3Of(r.end) : Vector3Of(r.end);
            r.start = ValueOf(from);
            r.change = ValueOf(r.rotateMode == RotateMode::Fast ? DeltaAngles(from, to) : to - from);
        } else {
            r.start = ValueOf(current);
            r.change = r.end;
        }
        break;
    }
    case Plugin::Path:
        BuildPath(r, Vector3Of(Read(r)));
        break;
    case Plugin::Jump:
        r.start = Read(r);
        r.change = r.relative ? r.end : r.end - r.start;
        break;
    case Plugin::Punch:
    case Plugin::Shake:
        r.start = Read(r);
        if (r.rotationProperty) {
            // Offsets are added per angle, so a rotation's start is kept as Euler angles and
            // turned back into a quaternion on writing.
            r.start = ValueOf(QuaternionOf(r.start).eulerAngles());
        }
        if (r.plugin == Plugin::Punch) {
            BuildPunch(r);
        } else {
            BuildShake(r);
        }
        break;
    case Plugin::BlendablePunchRotation:
        BuildPunch(r);
        // Blendable tweens take off what they last added, and nothing has been added yet; a
        // leftover value would be subtracted on the first step.
        r.applied = {};
        break;
    case Plugin::BlendableColor:
        r.applied = {};
        break;
    case Plugin::None:
    case Plugin::Sequence:
        break;
    }
    r.startupDone = true;
    return true;
}

// Makes the given end the start and the current value the destination. With a current value of 5
// and an end of 2 it runs from 2 to 5, or from 7 to 5 when relative. Kinds not handled here return
// false untouched.
bool ApplyFrom(TweenRecord& r, bool isRelative)
{
    if (!SubjectsAlive(r)) {
        return false;
    }
    switch (r.plugin) {
    case Plugin::Value:
    case Plugin::Int: {
        const TweenValue current = Read(r);
        r.start = isRelative ? current + r.end : r.end;
        r.end = current;
        r.change = r.end - r.start;
        break;
    }
    case Plugin::Quaternion: {
        const TweenValue current = Read(r);
        r.start = isRelative ? ValueOf(QuaternionOf(current) * QuaternionOf(r.end)) : r.end;
        r.end = current;
        break;
    }
    case Plugin::Rotate: {
        const Quaternion current = QuaternionOf(Read(r));
        const Vector3 given = Vector3Of(r.end);
        switch (r.rotateMode) {
        case RotateMode::Fast:
        case RotateMode::FastBeyond360: {
            const Vector3 to = current.eulerAngles();
            const Vector3 from = isRelative ? to + given : given;
            r.start = ValueOf(from);
            r.change = ValueOf(r.rotateMode == RotateMode::Fast ? DeltaAngles(from, to) : to - from);
            break;
        }
        case RotateMode::WorldAxisAdd:
            r.start = ValueOf(Quaternion::Euler(given) * current);
            r.change = ValueOf(-given);
            break;
        case RotateMode::LocalAxisAdd:
            r.start = ValueOf(current * Quaternion::Euler(given));
            r.change = ValueOf(-given);
            break;
        }
        break;
    }
    default:
        return false;
    }
    r.startupDone = true;
    // Shows the start value at once instead of leaving the subject at its destination until the
    // next step.
    ApplyProgress(r, 0.0f, 0);
    return true;
}

void ApplyProgress(TweenRecord& r, float eased, int64_t loopOffset)
{
    if (!SubjectsAlive(r)) {
        return;
    }
    // Whole loops add to the eased part so that values keep building up: start 10, change 5, eased
    // 0.5 and loopOffset 2 give 10 + 5 * 2.5 = 22.5.
    const double progress = static_cast<double>(eased) + static_cast<double>(loopOffset);
    switch (r.plugin) {
    case Plugin::Value: {
        const TweenValue value = r.start + r.change * progress;
        Write(r, r.snapping ? Snapped(value) : value);
        break;
    }
    case Plugin::Int:
        // Rounds to the nearest whole number; in the default floating-point mode ties go to the
        // even one, so 2.5 becomes 2.
        Write(r, {std::nearbyint(r.start.x + r.change.x * progress), 0.0, 0.0, 0.0});
        break;
    case Plugin::Quaternion:
        Write(r, ValueOf(Quaternion::SlerpUnclamped(QuaternionOf(r.start), QuaternionOf(r.end), eased)));
        break;
    case Plugin::Rotate: {
        const Vector3 turned = Vector3Of(r.change * progress);
        Quaternion rotation;
        switch (r.rotateMode) {
        case RotateMode::WorldAxisAdd:
            // Multiplying on the left turns about the world axes; on the right, as below, about
            // the object's own axes.
            rotation = Quaternion::Euler(turned) * QuaternionOf(r.start);
            break;
        case RotateMode::LocalAxisAdd:
            rotation = QuaternionOf(r.start) * Quaternion::Euler(turned);
            break;
        case RotateMode::Fast:
        case RotateMode::FastBeyond360:
        default:
            rotation = Quaternion::Euler(Vector3Of(r.start) + turned);
            break;
        }
        Write(r, ValueOf(rotation));
        break;
    }
    case Plugin::Path: {
        const float percent = Mathf::Clamp01(eased);
        Vector3 position = PathPoint(r, percent);
        if (loopOffset != 0 && !r.points.empty()) {
            position += (r.points.back() - r.points.front()) * static_cast<float>(loopOffset);
        }
        Write(r, r.snapping ? Snapped(ValueOf(position)) : ValueOf(position));
        // Subjects are checked again because the write may have changed whether they are alive,
        // and look must not be called on ones that are gone.
        if (r.lookAt && r.access->look != nullptr && SubjectsAlive(r)) {
            LookAlongPath(r, percent, position);
        }
        break;
    }
    case Plugin::Jump: {
        Vector3 position = Vector3Of(r.start + r.change * progress);
        const float e = Mathf::Clamp01(eased);
        if (e < 1.0f) {
            // Each jump is a parabola added to the straight move. 4u(1 - u) peaks at 1 when u =
            // 0.5, so power is the height: with vibrato 2, eased 0.25 is the top of the first
            // jump.
            const float x = e * static_cast<float>(std::max(r.vibrato, 1));
            const float u = x - std::floor(x);
            position.y += r.power * 4.0f * u * (1.0f - u);
        }
        Write(r, r.snapping ? Snapped(ValueOf(position)) : ValueOf(position));
        break;
    }
    case Plugin::Punch:
    case Plugin::Shake: {
        const Vector3 offset = OffsetAt(r, eased);
        if (r.rotationProperty) {
            Write(r, ValueOf(Quaternion::Euler(Vector3Of(r.start) + offset)));
        } else {
            const TweenValue value = r.start + ValueOf(offset);
            Write(r, r.snapping ? Snapped(value) : value);
        }
        break;
    }
    case Plugin::BlendablePunchRotation: {
        const Vector3 offset = OffsetAt(r, eased);
        const Quaternion current = QuaternionOf(Read(r));
        // Removes only this tween's previous offset. It was multiplied on the right, so its
        // inverse goes there too, before the new one replaces it.
        const Quaternion undone = current * Quaternion::Inverse(Quaternion::Euler(Vector3Of(r.applied)));
        Write(r, ValueOf(undone * Quaternion::Euler(offset)));
        r.applied = ValueOf(offset);
        break;
    }
    case Plugin::BlendableColor: {
        const TweenValue delta = r.change * progress;
        // Adds only the difference since the last step, so changes made by others survive: a delta
        // of 0.5 with 0.2 already applied adds 0.3.
        Write(r, Read(r) + delta - r.applied);
        r.applied = delta;
        break;
    }
    case Plugin::None:
    case Plugin::Sequence:
        break;
    }
}

} // namespace engine::tween::detail
