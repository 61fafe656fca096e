/*
 * Turns a handful of shape values into a triangle strip around the pivot. The setters normalise
 * their value and mark the vertices dirty; OnPopulateMesh then reads the stored fields, the
 * rectangle and the colour and builds the mesh from nothing. The fields are public, so a direct
 * write skips both the clamping and the rebuild request.
 */
#include "framework/View/GUI/UIShape.h"

#include "engine/core/mathf.h"
#include "engine/core/rect.h"
#include "engine/core/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Zarvo {

UIShape::~UIShape() = default;

void UIShape::SetSegments(int32_t newSegments)
{
    segments = std::clamp(newSegments, kMinSegments, kMaxSegments);
    SetVerticesDirty();
}

void UIShape::SetFillPercent(float amount)
{
    fillPercent = engine::Mathf::Clamp01(amount);
    SetVerticesDirty();
}

void UIShape::SetThickness(float thick)
{
    thickness = thick <= 0.0f ? 0.0f : thick;
    SetVerticesDirty();
}

void UIShape::SetRotation(float angle)
{
    rotationAngle = std::fmod(angle, 360.0f);
    SetVerticesDirty();
}

void UIShape::OnPopulateMesh(engine::VertexHelper& vertexHelper)
{
    vertexHelper.Clear();
    const engine::Rect rect = rectTransform()->rect();
    const float radius = rect.width * 0.5f;
    // The cap is written to the field itself, so it still holds after the segment count is raised
    // again.
    if (segments <= kMinSegments) {
        thickness = std::min(thickness, kTriangleMaxThickness);
    }
    const float step = 2.0f * engine::Mathf::PI / static_cast<float>(segments) * (isClockwise ? -1.0f : 1.0f);
    // Half of 5 sides is 2.5 and draws 3; a fill of 0 leaves one vertex pair and no triangle.
    const int32_t steps = static_cast<int32_t>(std::ceil(fillPercent * static_cast<float>(segments)));
    const float turn = rotationAngle * engine::Mathf::Deg2Rad;
    const engine::Color32 tone(color_);

    engine::UIVertex vertex = engine::UIVertex::simpleVert;
    vertex.color = tone;
    // One pair more than there are sides: a full hexagon repeats its start corner, which makes 14
    // vertices and 12 triangles.
    for (int32_t i = 0; i <= steps; ++i) {
        const float angle = step * static_cast<float>(i) + turn;
        const engine::Vector2 direction(std::cos(angle), std::sin(angle));
        for (const float distance : {radius, radius - thickness}) {
            const engine::Vector2 at = direction * distance;
            vertex.position = engine::Vector3(at.x, at.y, 0.0f);
            vertex.uv0 = engine::Vector4(at.x / rect.width, at.y / rect.height, 0.0f, 0.0f);
            vertexHelper.AddVert(vertex);
        }
    }
    for (int32_t i = 0; i < steps; ++i) {
        vertexHelper.AddTriangle(2 * i, 2 * i + 1, 2 * i + 3);
        vertexHelper.AddTriangle(2 * i, 2 * i + 3, 2 * i + 2);
    }
}

} // namespace Zarvo
