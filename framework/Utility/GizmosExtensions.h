#pragma once
// Debug drawing of wire shapes and arrows through the engine's gizmos and debug lines (drawn in
// developer builds only). Each shape sets the gizmo matrix to its centre and rotation (an all-zero
// rotation counts as none), draws in that space and puts the previous matrix back.

#include "engine/core/color.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

#include <cstdint>

namespace Zarvo {

class GizmosExtensions {
public:
    static void DrawWireCube(engine::Vector3 center, engine::Vector3 size, engine::Quaternion rotation = {});
    static void DrawWireSphere(engine::Vector3 center, float radius, engine::Quaternion rotation = {});
    // A wire sphere in the colour; the previous gizmo colour is put back.
    static void DrawWireDisk(engine::Vector3 position, float radius, engine::Color color);
    // An arc of `angle` degrees in the local x-z plane from local +z towards +x, in steps of
    // angle / segments rounded to whole degrees (at least one); a negative angle draws nothing.
    static void DrawWireArc(engine::Vector3 center, float radius, float angle, int32_t segments,
        engine::Quaternion rotation = {});
    // The same arc placed at `centerOfRotation`, offset by center - centerOfRotation.
    static void DrawWireArc(engine::Vector3 center, float radius, float angle, int32_t segments,
        engine::Quaternion rotation, engine::Vector3 centerOfRotation);
    // The same arc with the given matrix as the gizmo matrix.
    static void DrawWireArc(const engine::Matrix4x4& matrix, float radius, float angle, int32_t segments);
    static void DrawWireCircle(
        engine::Vector3 center, float radius, int32_t segments, engine::Quaternion rotation = {});
    // Four vertical lines at the radius along local x and z, and circles of 20 segments at both ends.
    static void DrawWireCylinder(
        engine::Vector3 center, float radius, float height, engine::Quaternion rotation = {});
    // A cylinder for the straight part and two half circles in perpendicular planes at each end.
    static void DrawWireCapsule(
        engine::Vector3 center, float radius, float height, engine::Quaternion rotation = {});
    // A line and two head lines at `to`, turned from the line's backward direction by the angle.
    static void DrawArrow(
        engine::Vector3 from, engine::Vector3 to, float arrowHeadLength, float arrowHeadAngle);

    // The head's two directions for a shaft along `direction`.
    static void ArrowHead(
        engine::Vector3 direction, float arrowHeadAngle, engine::Vector3& right, engine::Vector3& left);
    // Draws an arc (see DrawWireArc) in the current gizmo space: points offset + radius x (cos t x
    // `cosAxis` + sin t x `sinAxis`).
    static void Arc(engine::Vector3 offset, float radius, float angle, int32_t segments,
        engine::Vector3 cosAxis, engine::Vector3 sinAxis);
};

class DrawArrow {
public:
    // A gizmo ray and its head; the colour form sets the gizmo colour and leaves it set.
    static void ForGizmo(
        engine::Vector3 pos, engine::Vector3 direction, float arrowHeadLength, float arrowHeadAngle);
    static void ForGizmo(engine::Vector3 pos, engine::Vector3 direction, engine::Color color,
        float arrowHeadLength, float arrowHeadAngle);
    // The same with debug rays.
    static void ForDebug(
        engine::Vector3 pos, engine::Vector3 direction, float arrowHeadLength, float arrowHeadAngle);
    static void ForDebug(engine::Vector3 pos, engine::Vector3 direction, engine::Color color,
        float arrowHeadLength, float arrowHeadAngle);
};

} // namespace Zarvo
