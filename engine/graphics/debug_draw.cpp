/*
 * Records debug lines and drops them once their time is up. DebugDraw adds world-space lines
 * directly, while the Gizmos shapes break down into GizmoLine calls that apply the shared matrix
 * and colour first. Both end in DebugDrawing::AddLine, which stamps each line with an expiry in
 * scaled time, and a frame hook removes the expired ones. The Gizmos colour and matrix live in a
 * separate subsystem, so dropping lines does not reset them.
 */
#include "engine/graphics/debug_draw.h"

#include "engine/core/mathf.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

// The Gizmos state of the current Runtime.
struct GizmoState : public Subsystem {
    Color color = Color::white;
    Matrix4x4 matrix = Matrix4x4::identity;
};

void GizmoLine(const Vector3& from, const Vector3& to)
{
    GizmoState* state = GetOrAddSubsystem<GizmoState>();
    DebugDrawing* drawing = GetOrAddSubsystem<DebugDrawing>();
    if (state == nullptr || drawing == nullptr) {
        return;
    }
    // The matrix and colour are applied now, so changing them later leaves recorded lines alone.
    drawing->AddLine(
        state->matrix.MultiplyPoint3x4(from), state->matrix.MultiplyPoint3x4(to), state->color, 0.0f);
}

} // namespace

DebugDrawing::DebugDrawing()
{
    // Expired lines go at the end of a frame, after the frame that drew them was rendered.
    hook_ = Runtime::current()->AddFrameHook(FrameOrder::debugLines, [this] { DropExpired(); });
}

DebugDrawing::~DebugDrawing()
{
    // The hook captures this object, so it must go before the object does. The Runtime may already
    // be gone here, whereas the constructor needs a current one.
    if (Runtime* runtime = Runtime::current()) {
        runtime->RemoveFrameHook(hook_);
    }
}

void DebugDrawing::AddLine(const Vector3& start, const Vector3& end, const Color& color, float duration)
{
    const Ticks now = Runtime::current()->time().scaledTime;
    // A negative duration counts as 0, which makes the expiry equal to now. Such a line goes at
    // the next DropExpired even if scaled time stands still, while a line with time left stays as
    // long as it does.
    lines_.push_back({start, end, color, now + SecondsToTicks(std::max(duration, 0.0f))});
}

void DebugDrawing::DropExpired()
{
    const Ticks now = Runtime::current()->time().scaledTime;
    std::erase_if(lines_, [now](const DebugLine& line) { return line.until <= now; });
}

void DebugDraw::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration)
{
    if (DebugDrawing* drawing = GetOrAddSubsystem<DebugDrawing>()) {
        drawing->AddLine(start, end, color, duration);
    }
}

void DebugDraw::DrawRay(const Vector3& start, const Vector3& direction, const Color& color, float duration)
{
    // The direction is used at full length, so its magnitude is the length of the line.
    DrawLine(start, start + direction, color, duration);
}

Color Gizmos::color()
{
    const GizmoState* state = GetOrAddSubsystem<GizmoState>();
    return state != nullptr ? state->color : Color::white;
}

void Gizmos::SetColor(const Color& color)
{
    if (GizmoState* state = GetOrAddSubsystem<GizmoState>()) {
        state->color = color;
    }
}

Matrix4x4 Gizmos::matrix()
{
    const GizmoState* state = GetOrAddSubsystem<GizmoState>();
    return state != nullptr ? state->matrix : Matrix4x4::identity;
}

void Gizmos::SetMatrix(const Matrix4x4& matrix)
{
    if (GizmoState* state = GetOrAddSubsystem<GizmoState>()) {
        state->matrix = matrix;
    }
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to)
{
    GizmoLine(from, to);
}

void Gizmos::DrawRay(const Vector3& from, const Vector3& direction)
{
    GizmoLine(from, from + direction);
}

void Gizmos::DrawWireCube(const Vector3& center, const Vector3& size)
{
    const Vector3 h = size * 0.5f;
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index pick the sign of x, y and z: corner 5 is (+x, -y, +z).
        corners[i] = center
            + Vector3((i & 1) != 0 ? h.x : -h.x, (i & 2) != 0 ? h.y : -h.y, (i & 4) != 0 ? h.z : -h.z);
    }
    // The 12 edges join corners that differ in one bit.
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Going only from a clear bit to a set one draws each edge once: corner 1 joins 3 and
            // 5, but not 0, which has already drawn that edge.
            if ((i & bit) == 0) {
                GizmoLine(corners[i], corners[i | bit]);
            }
        }
    }
}

void Gizmos::DrawWireSphere(const Vector3& center, float radius)
{
    constexpr int segments = 24;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 previous;
        // The bound is inclusive: 25 points make 24 segments of 15 degrees, and the last point
        // closes the circle. Point 0 only sets the start.
        for (int i = 0; i <= segments; ++i) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / segments;
            const float c = std::cos(angle) * radius;
            const float s = std::sin(angle) * radius;
            const Vector3 point = center
                + (axis == 0        ? Vector3(0.0f, c, s)
                        : axis == 1 ? Vector3(c, 0.0f, s)
                                    : Vector3(c, s, 0.0f));
            if (i > 0) {
                GizmoLine(previous, point);
            }
            previous = point;
        }
    }
}

} // namespace engine
