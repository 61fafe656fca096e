/*
 * Turns wire shapes and arrows into engine line drawing. The shape methods build a matrix with
 * Place and hand InSpace a lambda that draws around the local origin, so the lambda needs no
 * knowledge of world position or rotation. Arc is the shared building block for arcs, circles,
 * cylinders and capsules. Arrows skip the matrix change: they are drawn in the gizmo space that is
 * current, or as debug rays, and take their head directions from ArrowHead.
 */
#include "framework/Utility/GizmosExtensions.h"

#include "engine/core/mathf.h"
#include "engine/graphics/debug_draw.h"

#include <algorithm>
#include <cmath>

namespace Zarvo {

namespace {

using engine::Gizmos;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// An all-zero quaternion describes no rotation. The compares are exact, so any other value passes
// through unchanged, even one that is not normalised.
Quaternion OrIdentity(Quaternion rotation)
{
    const bool zero = rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && rotation.w == 0.0f;
    return zero ? Quaternion::identity : rotation;
}

// Draws `draw` with the gizmo matrix set to `matrix`, then puts the previous one back.
template <typename Draw>
void InSpace(const Matrix4x4& matrix, Draw draw)
{
    // The new matrix replaces the current one and is not multiplied onto it, so a matrix the
    // caller had set does not affect the shape and is there again afterwards.
    const Matrix4x4 saved = Gizmos::matrix();
    Gizmos::SetMatrix(matrix);
    draw();
    Gizmos::SetMatrix(saved);
}

// The scale stays at one, so the sizes and radii of the shapes are world units.
Matrix4x4 Place(Vector3 center, Quaternion rotation)
{
    return Matrix4x4::TRS(center, OrIdentity(rotation), Vector3::one);
}

// Draws in the current gizmo space with local y as the axis and `offset` as the middle: a height
// of 2 puts the rings at y = 1 and y = -1. At height 0 the side lines shrink to points and the two
// rings coincide.
void Cylinder(Vector3 offset, float radius, float height)
{
    const float half = height / 2.0f;
    for (const Vector3 side : {Vector3(radius, 0.0f, 0.0f), Vector3(-radius, 0.0f, 0.0f),
             Vector3(0.0f, 0.0f, radius), Vector3(0.0f, 0.0f, -radius)}) {
        Gizmos::DrawLine(
            offset + side + Vector3(0.0f, -half, 0.0f), offset + side + Vector3(0.0f, half, 0.0f));
    }
    GizmosExtensions::Arc(
        offset + Vector3(0.0f, half, 0.0f), radius, 360.0f, 20, Vector3::forward, Vector3::right);
    GizmosExtensions::Arc(
        offset + Vector3(0.0f, -half, 0.0f), radius, 360.0f, 20, Vector3::forward, Vector3::right);
}

} // namespace

void GizmosExtensions::Arc(
    Vector3 offset, float radius, float angle, int32_t segments, Vector3 cosAxis, Vector3 sinAxis)
{
    if (angle < 0.0f) {
        return;
    }
    // 360 degrees in 20 segments make 18 per step. Zero or negative segments take the whole angle
    // as one step, which also avoids a division by zero.
    const float perSegment = segments > 0 ? angle / static_cast<float>(segments) : angle;
    // Whole degrees, halves to even; a step below one degree would never get anywhere.
    const int32_t step = std::max(1, static_cast<int32_t>(std::nearbyint(perSegment)));
    // This is the point at angle 0, so the first pass of the loop draws a line of no length.
    Vector3 previous = offset + cosAxis * radius;
    // The arc ends at the last multiple of the step within the angle: 90 degrees in 4 segments
    // give 22.5, rounded to 22, so the points lie at 0, 22, 44, 66 and 88.
    for (int32_t i = 0; static_cast<float>(i) <= angle; i += step) {
        const float radians = static_cast<float>(i) * engine::Mathf::Deg2Rad;
        const Vector3 next = offset + (cosAxis * std::cos(radians) + sinAxis * std::sin(radians)) * radius;
        Gizmos::DrawLine(previous, next);
        previous = next;
    }
}

void GizmosExtensions::DrawWireCube(Vector3 center, Vector3 size, Quaternion rotation)
{
    InSpace(Place(center, rotation), [&] { Gizmos::DrawWireCube(Vector3::zero, size); });
}

void GizmosExtensions::DrawWireSphere(Vector3 center, float radius, Quaternion rotation)
{
    InSpace(Place(center, rotation), [&] { Gizmos::DrawWireSphere(Vector3::zero, radius); });
}

void GizmosExtensions::DrawWireDisk(Vector3 position, float radius, engine::Color color)
{
    const engine::Color saved = Gizmos::color();
    Gizmos::SetColor(color);
    // DrawWireSphere restores only the matrix, which is why the colour is saved and put back here.
    DrawWireSphere(position, radius, Quaternion::identity);
    Gizmos::SetColor(saved);
}

void GizmosExtensions::DrawWireArc(
    Vector3 center, float radius, float angle, int32_t segments, Quaternion rotation)
{
    InSpace(Place(center, rotation),
        [&] { Arc(Vector3::zero, radius, angle, segments, Vector3::forward, Vector3::right); });
}

void GizmosExtensions::DrawWireArc(Vector3 center, float radius, float angle, int32_t segments,
    Quaternion rotation, Vector3 centerOfRotation)
{
    // The arc's offset lies inside the rotated space, so the rotation also swings the arc's centre
    // around the pivot. With center (3, 0, 0), pivot (1, 0, 0) and a half turn about y, the offset
    // (2, 0, 0) lands at (-1, 0, 0).
    InSpace(Place(centerOfRotation, rotation),
        [&] { Arc(center - centerOfRotation, radius, angle, segments, Vector3::forward, Vector3::right); });
}

void GizmosExtensions::DrawWireArc(const Matrix4x4& matrix, float radius, float angle, int32_t segments)
{
    // The matrix is used as given, so a scale in it stretches the arc.
    InSpace(matrix, [&] { Arc(Vector3::zero, radius, angle, segments, Vector3::forward, Vector3::right); });
}

void GizmosExtensions::DrawWireCircle(Vector3 center, float radius, int32_t segments, Quaternion rotation)
{
    // The ring closes when the rounded step divides 360: 20 segments step by 18 and end at 360,
    // while 7 step by 51 and end at 357.
    DrawWireArc(center, radius, 360.0f, segments, rotation);
}

void GizmosExtensions::DrawWireCylinder(Vector3 center, float radius, float height, Quaternion rotation)
{
    InSpace(Place(center, rotation), [&] { Cylinder(Vector3::zero, radius, height); });
}

void GizmosExtensions::DrawWireCapsule(Vector3 center, float radius, float height, Quaternion rotation)
{
    InSpace(Place(center, rotation), [&] {
        // `height` is the total with both caps: height 3 and radius 0.5 leave 2, so the cap
        // centres lie at y = 1 and y = -1. A height below the diameter leaves 0, and the caps meet
        // in a ball of the given radius.
        const float straight = std::max(0.0f, height - 2.0f * radius);
        Cylinder(Vector3::zero, radius, straight);
        for (const float end : {1.0f, -1.0f}) {
            const Vector3 cap(0.0f, end * straight / 2.0f, 0.0f);
            const Vector3 outwards = Vector3::up * end;
            // Half circles from +x over the end to -x, and from +z over the end to -z.
            Arc(cap, radius, 180.0f, 18, Vector3::right, outwards);
            Arc(cap, radius, 180.0f, 18, Vector3::forward, outwards);
        }
    });
}

void GizmosExtensions::ArrowHead(Vector3 direction, float arrowHeadAngle, Vector3& right, Vector3& left)
{
    const Quaternion look = Quaternion::LookRotation(direction);
    // The turn about local y applies first and `look` then carries it onto the shaft. An angle of
    // 20 gives turns of 200 and 160 degrees, 20 to either side of straight back.
    right = look * Quaternion::Euler(0.0f, 180.0f + arrowHeadAngle, 0.0f) * Vector3::forward;
    left = look * Quaternion::Euler(0.0f, 180.0f - arrowHeadAngle, 0.0f) * Vector3::forward;
}

void GizmosExtensions::DrawArrow(Vector3 from, Vector3 to, float arrowHeadLength, float arrowHeadAngle)
{
    Gizmos::DrawLine(from, to);
    Vector3 right;
    Vector3 left;
    ArrowHead(to - from, arrowHeadAngle, right, left);
    // The head directions have unit length, so the head keeps its size however long the shaft is.
    Gizmos::DrawLine(to, to + right * arrowHeadLength);
    Gizmos::DrawLine(to, to + left * arrowHeadLength);
}

void DrawArrow::ForGizmo(Vector3 pos, Vector3 direction, float arrowHeadLength, float arrowHeadAngle)
{
    Gizmos::DrawRay(pos, direction);
    Vector3 right;
    Vector3 left;
    GizmosExtensions::ArrowHead(direction, arrowHeadAngle, right, left);
    // The tip is pos + direction, so the length of `direction` is the length of the shaft.
    Gizmos::DrawRay(pos + direction, right * arrowHeadLength);
    Gizmos::DrawRay(pos + direction, left * arrowHeadLength);
}

void DrawArrow::ForGizmo(
    Vector3 pos, Vector3 direction, engine::Color color, float arrowHeadLength, float arrowHeadAngle)
{
    Gizmos::SetColor(color);
    ForGizmo(pos, direction, arrowHeadLength, arrowHeadAngle);
}

void DrawArrow::ForDebug(Vector3 pos, Vector3 direction, float arrowHeadLength, float arrowHeadAngle)
{
    ForDebug(pos, direction, engine::Color::white, arrowHeadLength, arrowHeadAngle);
}

void DrawArrow::ForDebug(
    Vector3 pos, Vector3 direction, engine::Color color, float arrowHeadLength, float arrowHeadAngle)
{
    // Debug rays take their colour per call, so the gizmo colour is neither read nor changed.
    engine::DebugDraw::DrawRay(pos, direction, color);
    Vector3 right;
    Vector3 left;
    GizmosExtensions::ArrowHead(direction, arrowHeadAngle, right, left);
    engine::DebugDraw::DrawRay(pos + direction, right * arrowHeadLength, color);
    engine::DebugDraw::DrawRay(pos + direction, left * arrowHeadLength, color);
}

} // namespace Zarvo
