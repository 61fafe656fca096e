#pragma once
// A UI graphic that draws a regular polygon ring (a circle with many segments) as its own mesh: a
// band `thickness` wide inside an outline whose corners lie on a circle of half the rectangle's
// width around the pivot. Only `fillPercent` of the outline is drawn, rounded up to whole sides,
// growing clockwise or counter-clockwise from the corner turned `rotationAngle` degrees from the
// positive x axis. Colour, material and raycasting are the base graphic's.
//
// Vertex 2i is the outer and 2i + 1 the inner corner of step i; step i and i + 1 are joined by the
// triangles (2i, 2i + 1, 2i + 3) and (2i, 2i + 3, 2i + 2).

#include "engine/ui/graphic.h"

#include <cstdint>

namespace Zarvo {

class UIShape : public engine::Graphic {
public:
    static constexpr int32_t kMinSegments = 3;
    static constexpr int32_t kMaxSegments = 100;
    // The widest band a triangle is drawn with.
    static constexpr float kTriangleMaxThickness = 50.0f;

    UIShape() = default;
    UIShape(const UIShape&) = default;
    ~UIShape() override;

    // Each setter stores the value and has the mesh rebuilt. Clamped to 3..100.
    void SetSegments(int32_t newSegments);
    // Clamped to 0..1.
    void SetFillPercent(float amount);
    // 0 for 0 or less.
    void SetThickness(float thick);
    // The remainder of the angle divided by 360, with the angle's sign (370 gives 10, -30 stays).
    void SetRotation(float angle);

    // Number of sides of the full outline.
    int32_t segments = 6;
    // Fraction of the outline drawn, 0 to 1.
    float fillPercent = 1.0f;
    // Direction in which the drawn part grows.
    bool isClockwise = true;
    // Width of the band, in local units.
    float thickness = 5.0f;
    // Turn of the start corner, in degrees.
    float rotationAngle = 0.0f;

protected:
    void OnPopulateMesh(engine::VertexHelper& vertexHelper) override;
};

} // namespace Zarvo
