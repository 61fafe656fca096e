#pragma once
// Debug drawing: lines, rays, wire cubes and spheres. Every call is recorded (tests read the
// record); developer builds draw the record as an overlay.

#include "engine/core/color.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/vector.h"

#include <span>
#include <vector>

namespace engine {

struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
    Ticks until = 0; // scaled time it stays until; a line of no duration lasts one frame
};

class DebugDrawing : public Subsystem {
public:
    DebugDrawing();
    ~DebugDrawing() override;

    void AddLine(const Vector3& start, const Vector3& end, const Color& color, float duration);
    std::span<const DebugLine> lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    void DropExpired();

    std::vector<DebugLine> lines_;
    int hook_ = 0;
};

// Debug lines in world space, kept for `duration` seconds of scaled time (one frame for 0).
struct DebugDraw {
    static void DrawLine(
        const Vector3& start, const Vector3& end, const Color& color = Color::white, float duration = 0.0f);
    static void DrawRay(const Vector3& start, const Vector3& direction, const Color& color = Color::white,
        float duration = 0.0f);
};

// Shapes drawn through a matrix and in a colour that stay set until changed (one frame each).
class Gizmos {
public:
    static Color color();
    static void SetColor(const Color& color);
    static Matrix4x4 matrix();
    static void SetMatrix(const Matrix4x4& matrix);

    static void DrawLine(const Vector3& from, const Vector3& to);
    static void DrawRay(const Vector3& from, const Vector3& direction);
    static void DrawWireCube(const Vector3& center, const Vector3& size);
    // Three great circles of 24 segments each.
    static void DrawWireSphere(const Vector3& center, float radius);
};

} // namespace engine
