#pragma once
// An axis-aligned 2D rectangle given by its corner (x, y) and its size. Screen and UI code use it
// with y growing in whichever direction its space does; nothing here depends on that.

#include "engine/core/vector.h"

#include <string>

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_)
        , y(y_)
        , width(width_)
        , height(height_)
    {
    }
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x)
        , y(position.y)
        , width(size.x)
        , height(size.y)
    {
    }

    static const Rect zero;

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax)
    {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    // Setting an edge moves only that edge: SetXMin keeps xMax, SetXMax keeps xMin.
    constexpr float xMin() const { return x; }
    constexpr void SetXMin(float value)
    {
        const float oldMax = xMax();
        x = value;
        width = oldMax - x;
    }
    constexpr float yMin() const { return y; }
    constexpr void SetYMin(float value)
    {
        const float oldMax = yMax();
        y = value;
        height = oldMax - y;
    }
    constexpr float xMax() const { return x + width; }
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr float yMax() const { return y + height; }
    constexpr void SetYMax(float value) { height = value - y; }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr void SetPosition(Vector2 value)
    {
        x = value.x;
        y = value.y;
    }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr void SetSize(Vector2 value)
    {
        width = value.x;
        height = value.y;
    }
    // Moving the centre keeps the size.
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr void SetCenter(Vector2 value)
    {
        x = value.x - width * 0.5f;
        y = value.y - height * 0.5f;
    }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr void SetMin(Vector2 value)
    {
        SetXMin(value.x);
        SetYMin(value.y);
    }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr void SetMax(Vector2 value)
    {
        SetXMax(value.x);
        SetYMax(value.y);
    }

    // The min edges are inside, the max edges outside, so tiled rects never share a point.
    constexpr bool Contains(Vector2 point) const
    {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    // True when the interiors overlap; rects that only touch do not.
    constexpr bool Overlaps(Rect other) const
    {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin()
            && other.yMin() < yMax();
    }

    // Exact, field by field.
    friend constexpr bool operator==(Rect a, Rect b) = default;

    // "(x:0.00, y:0.00, width:1.00, height:1.00)"
    std::string ToString() const;
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace engine
