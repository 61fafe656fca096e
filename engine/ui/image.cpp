/*
 * Builds the mesh of a sprite graphic from its type, fill settings and rectangle. Setters store a
 * value and mark the graphic dirty only on a real change; OnPopulateMesh later picks one
 * generator, which emits quads through AddQuad or, for radial sweeps, AddPatch. Sliced and tiled
 * generation read the sprite without checking it, so OnPopulateMesh must keep them away from an
 * image that has none. Border and tile sizes are turned from sprite pixels into canvas units by
 * pixelsPerUnit and the multiplier before they meet the rectangle.
 */
#include "engine/ui/image.h"

#include "engine/core/game_object.h"
#include "engine/graphics/material.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/ui/canvas.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Serves as the smallest fill worth drawing, both for the whole image and for one quarter of a
// radial sweep, and as the margin within which a quarter counts as full.
constexpr float kNothing = 0.001f;
// Tiled images keep to this many quads by growing the tiles.
constexpr float kMaxTiles = 65000.0f / 4.0f;

void AddQuad(VertexHelper& vh, Vector2 min, Vector2 max, Color32 color, Vector2 uvMin, Vector2 uvMax)
{
    // Indices are relative to the vertices already in the helper, so several quads can share one
    // mesh. Corners go min, top-left, max, bottom-right, and both triangles share the diagonal
    // from min to max.
    const int32_t start = vh.currentVertCount();
    vh.AddVert(Vector3(min.x, min.y, 0.0f), color, Vector4(uvMin.x, uvMin.y));
    vh.AddVert(Vector3(min.x, max.y, 0.0f), color, Vector4(uvMin.x, uvMax.y));
    vh.AddVert(Vector3(max.x, max.y, 0.0f), color, Vector4(uvMax.x, uvMax.y));
    vh.AddVert(Vector3(max.x, min.y, 0.0f), color, Vector4(uvMax.x, uvMin.y));
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

// The UV of a point of `area`, when `uv` (xMin, yMin, xMax, yMax) spans the area.
Vector2 UVAt(const Rect& area, Vector4 uv, Vector2 point)
{
    // A flat area would divide by zero, so its points take the starting edge of the UV range
    // instead.
    const float u = area.width != 0.0f ? (point.x - area.x) / area.width : 0.0f;
    const float v = area.height != 0.0f ? (point.y - area.y) / area.height : 0.0f;
    return {uv.x + (uv.z - uv.x) * u, uv.y + (uv.w - uv.y) * v};
}

// A four-cornered patch of `area` (corners may coincide), laid out like a quad: clockwise from its
// lowest-leftmost corner.
void AddPatch(VertexHelper& vh, std::array<Vector2, 4> points, Color32 color, const Rect& area, Vector4 uv)
{
    // Shoelace sum: positive means counter-clockwise with y up. The square (0,0), (1,0), (1,1),
    // (0,1) gives 2, and swapping points 1 and 3 reverses the direction while keeping point 0
    // first.
    float twiceArea = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 a = points[i];
        const Vector2 b = points[(i + 1) % 4];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    if (twiceArea > 0.0f) {
        std::swap(points[1], points[3]);
    }
    // Smallest x wins and ties go to the smaller y. Emitting from that corner with wrap-around
    // only rotates the order, so the clockwise winding is kept.
    size_t first = 0;
    for (size_t i = 1; i < 4; ++i) {
        if (points[i].x < points[first].x
            || (points[i].x == points[first].x && points[i].y < points[first].y)) {
            first = i;
        }
    }
    const int32_t start = vh.currentVertCount();
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 point = points[(first + i) % 4];
        const Vector2 at = UVAt(area, uv, point);
        vh.AddVert(Vector3(point.x, point.y, 0.0f), color, Vector4(at.x, at.y));
    }
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

// Borders (left, bottom, right, top) shrunk together on an axis where they do not fit.
Vector4 FitBorders(Vector4 border, Vector2 size)
{
    // Both borders shrink by the same factor, keeping their proportion and leaving no middle.
    // Borders 30 and 10 in a width of 20 become 15 and 5.
    const float horizontal = border.x + border.z;
    if (horizontal > 0.0f && std::fabs(size.x) < horizontal) {
        const float k = std::fabs(size.x) / horizontal;
        border.x *= k;
        border.z *= k;
    }
    const float vertical = border.y + border.w;
    if (vertical > 0.0f && std::fabs(size.y) < vertical) {
        const float k = std::fabs(size.y) / vertical;
        border.y *= k;
        border.w *= k;
    }
    return border;
}

bool HasBorder(const Vector4& border)
{
    return border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f;
}

int32_t TileCount(float length, float tile)
{
    // The negated comparisons also reject NaN, which a plain "less than or equal" test would let
    // through to the integer cast.
    if (!(length > 0.0f) || !(tile > 0.0f)) {
        return 0;
    }
    // A partial tile counts as one, so 3.2 gives 4. The small tolerance keeps rounding noise such
    // as 3.00005 from adding a sliver of a fourth tile.
    return static_cast<int32_t>(std::ceil(length / tile - 1e-4f));
}

} // namespace

Image::~Image() = default;

// Writing an equal value leaves the mesh alone, so setters can be called repeatedly without
// causing rebuilds. The template body lives in this source file, so its callers need to be here
// too.
template <typename T>
void Image::SetDirtying(T& field, T value)
{
    if (field != value) {
        field = std::move(value);
        SetVerticesDirty();
    }
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite)
{
    // Sprites are compared by pointer, so changing the contents of the current sprite is not
    // noticed here. A new sprite may bring another texture as well as other UVs, hence everything
    // is marked dirty and not just the vertices.
    if (sprite_ != sprite) {
        sprite_ = std::move(sprite);
        SetAllDirty();
    }
}

void Image::SetType(Type type)
{
    SetDirtying(type_, type);
}

void Image::SetPreserveAspect(bool value)
{
    SetDirtying(preserveAspect_, value);
}

void Image::SetFillCenter(bool value)
{
    SetDirtying(fillCenter_, value);
}

void Image::SetFillMethod(FillMethod method)
{
    SetDirtying(fillMethod_, method);
}

void Image::SetFillAmount(float amount)
{
    // Clamping comes before the comparison, so setting 1.5 on a full image changes nothing.
    SetDirtying(fillAmount_, Mathf::Clamp01(amount));
}

void Image::SetFillClockwise(bool value)
{
    SetDirtying(fillClockwise_, value);
}

void Image::SetFillOrigin(int32_t origin)
{
    // Stored without a range check, since its meaning depends on the fill method. Radial fills use
    // the low two bits; linear fills treat anything other than Right or Top as the opposite edge.
    SetDirtying(fillOrigin_, origin);
}

void Image::SetPixelsPerUnitMultiplier(float value)
{
    // Generators divide by this value through the pixel scale, so it is kept above zero.
    SetDirtying(pixelsPerUnitMultiplier_, Mathf::Max(value, 0.01f));
}

float Image::pixelsPerUnit() const
{
    // A sprite at 200 pixels per unit on a canvas with reference 100 gives 2, so 200 sprite pixels
    // span 100 canvas units. A missing sprite or canvas, or a reference that is not positive,
    // counts as 100.
    const float spritePixels = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
    const Canvas* owner = canvas();
    const float reference = owner != nullptr ? owner->referencePixelsPerUnit() : 100.0f;
    return reference > 0.0f ? spritePixels / reference : spritePixels / 100.0f;
}

std::shared_ptr<Texture> Image::mainTexture() const
{
    if (sprite_ && sprite_->texture()) {
        return sprite_->texture();
    }
    return Graphic::mainTexture();
}

void Image::SetNativeSize()
{
    RectTransform* rt = rectTransform();
    if (!sprite_ || rt == nullptr) {
        return;
    }
    const float ppu = pixelsPerUnit();
    // With the anchors joined the parent adds nothing to the size, so sizeDelta is the size
    // itself. At 2 pixels per unit a 128 pixel wide sprite becomes 64 units wide.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(sprite_->rect().width / ppu, sprite_->rect().height / ppu));
    SetAllDirty();
}

void Image::OnPopulateMesh(VertexHelper& vertexHelper)
{
    // Only the simple and filled generators cope without a sprite, so sliced and tiled fall back
    // to a plain quad.
    if (!sprite_) {
        if (type_ == Type::Filled) {
            GenerateFilled(vertexHelper);
        } else {
            GenerateSimple(vertexHelper, false);
        }
        return;
    }
    switch (type_) {
    case Type::Simple:
        GenerateSimple(vertexHelper, preserveAspect_);
        break;
    case Type::Sliced:
        // Without a border there is nothing to hold at a fixed size, so one stretched quad over
        // the full rectangle does the job. Aspect is ignored here, as it is for real slices.
        if (HasBorder(sprite_->border())) {
            GenerateSliced(vertexHelper);
        } else {
            GenerateSimple(vertexHelper, false);
        }
        break;
    case Type::Tiled:
        GenerateTiled(vertexHelper);
        break;
    case Type::Filled:
        GenerateFilled(vertexHelper);
        break;
    }
}

Rect Image::DrawingRect(bool keepAspect) const
{
    Rect r = rectTransform()->rect();
    // Empty rectangles and sprites without height are returned unchanged, which keeps both ratio
    // divisions below away from zero.
    if (!keepAspect || !sprite_ || !(sprite_->rect().height > 0.0f) || !(r.width > 0.0f)
        || !(r.height > 0.0f)) {
        return r;
    }
    const float spriteRatio = sprite_->rect().width / sprite_->rect().height;
    const Vector2 pivot = rectTransform()->pivot();
    // The side that has too much room shrinks and the slack is split by the pivot. A 200 by 100
    // sprite in a 100 by 100 rectangle gets height 50, and pivot 0.5 moves it up by 25.
    if (spriteRatio > r.width / r.height) {
        const float height = r.width / spriteRatio;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    } else {
        const float width = r.height * spriteRatio;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    }
    return r;
}

void Image::GenerateSimple(VertexHelper& vertexHelper, bool keepAspect) const
{
    const Rect r = DrawingRect(keepAspect);
    const Vector4 uv = sprite_ ? sprite_->outerUV() : Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    AddQuad(vertexHelper, r.min(), r.max(), Color32(color_), Vector2(uv.x, uv.y), Vector2(uv.z, uv.w));
}

void Image::GenerateSliced(VertexHelper& vertexHelper) const
{
    const Rect r = rectTransform()->rect();
    const Vector4 outer = sprite_->outerUV();
    const Vector4 inner = sprite_->innerUV();
    const Vector4 b = FitBorders(sprite_->border() / (pixelsPerUnit() * pixelsPerUnitMultiplier_), r.size());
    // Four cut lines per axis bound three columns and three rows; positions and UVs share the same
    // index. A 20 pixel border at 2 pixels per unit in a rectangle from 0 to 100 cuts at 0, 10, 90
    // and 100.
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    const float us[4] = {outer.x, inner.x, inner.z, outer.z};
    const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    const Color32 tone(color_);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // Equal cut lines mean a border of zero or a collapsed middle, so the empty slice adds
            // no vertices.
            if ((!fillCenter_ && column == 1 && row == 1) || xs[column] == xs[column + 1]
                || ys[row] == ys[row + 1]) {
                continue;
            }
            AddQuad(vertexHelper, Vector2(xs[column], ys[row]), Vector2(xs[column + 1], ys[row + 1]), tone,
                Vector2(us[column], vs[row]), Vector2(us[column + 1], vs[row + 1]));
        }
    }
}

void Image::GenerateTiled(VertexHelper& vertexHelper) const
{
    const Sprite& picture = *sprite_;
    const Rect r = rectTransform()->rect();
    const Vector4 outer = picture.outerUV();
    const Vector4 inner = picture.innerUV();
    const float ppu = pixelsPerUnit() * pixelsPerUnitMultiplier_;
    const Vector4 border = picture.border();
    const Vector4 b = FitBorders(border / ppu, r.size());
    const float x0 = r.xMin() + b.x;
    const float x1 = r.xMax() - b.z;
    const float y0 = r.yMin() + b.y;
    const float y1 = r.yMax() - b.w;
    // One tile is the sprite without its borders, in canvas units. It uses the sprite's own
    // border, not the fitted one, so a small rectangle does not alter the tile size.
    Vector2 tile((picture.rect().width - border.x - border.z) / ppu,
        (picture.rect().height - border.y - border.w) / ppu);
    // When the borders take up the whole sprite there is no middle to repeat, so one tile spans
    // the gap. If that gap is empty too, TileCount returns 0.
    if (!(tile.x > 0.0f)) {
        tile.x = x1 - x0;
    }
    if (!(tile.y > 0.0f)) {
        tile.y = y1 - y0;
    }
    const Color32 tone(color_);
    const bool bordered = HasBorder(border);

    // A whole repeating texture tiles itself: one quad with UVs past 1.
    if (!bordered && picture.coversTexture() && picture.texture()->wrapMode() == TextureWrapMode::Repeat) {
        // The UV range is scaled by the number of tiles: a width of 250 with 100 wide tiles and
        // inner UVs from 0 to 1 ends at 2.5, and the texture's repeat mode draws the rest.
        if (fillCenter_ && tile.x > 0.0f && tile.y > 0.0f) {
            AddQuad(vertexHelper, Vector2(x0, y0), Vector2(x1, y1), tone, Vector2(inner.x, inner.y),
                Vector2(inner.x + (inner.z - inner.x) * (x1 - x0) / tile.x,
                    inner.y + (inner.w - inner.y) * (y1 - y0) / tile.y));
        }
        return;
    }

    int32_t columns = TileCount(x1 - x0, tile.x);
    int32_t rows = TileCount(y1 - y0, tile.y);
    // The product is taken in floats because two large counts could overflow int32_t. Growing both
    // sides by the square root divides the number of tiles by about the excess: 65000 tiles are
    // four times the limit, so the sides double.
    if (static_cast<float>(columns) * static_cast<float>(rows) > kMaxTiles) {
        const float grow = std::sqrt(static_cast<float>(columns) * static_cast<float>(rows) / kMaxTiles);
        tile = tile * grow;
        columns = TileCount(x1 - x0, tile.x);
        rows = TileCount(y1 - y0, tile.y);
    }
    // Tile i along an axis: where it starts and ends, and the UV its end reaches (a last tile cut
    // short shows as much of the picture).
    struct Span {
        float start;
        float end;
        float uvEnd;
    };
    const auto span = [](float from, float to, float step, int32_t i, float uvFrom, float uvTo) {
        const float start = from + step * static_cast<float>(i);
        // The last tile is cut at the far edge and its UV by the same fraction. From 0 to 250 in
        // steps of 100, tile 2 runs from 200 to 250 and ends halfway through the picture.
        const float end = Mathf::Min(start + step, to);
        return Span{start, end, uvFrom + (uvTo - uvFrom) * (end - start) / step};
    };
    if (fillCenter_) {
        for (int32_t row = 0; row < rows; ++row) {
            const auto [ya, yb, vb] = span(y0, y1, tile.y, row, inner.y, inner.w);
            for (int32_t column = 0; column < columns; ++column) {
                const auto [xa, xb, ub] = span(x0, x1, tile.x, column, inner.x, inner.z);
                AddQuad(vertexHelper, Vector2(xa, ya), Vector2(xb, yb), tone, Vector2(inner.x, inner.y),
                    Vector2(ub, vb));
            }
        }
    }
    if (!bordered) {
        return;
    }
    // The side strips reuse the row spans of the middle, so their seams line up with its tiles and
    // the last one is cut alike. They are drawn even when the centre is not, leaving a frame.
    for (int32_t row = 0; row < rows; ++row) {
        const auto [ya, yb, vb] = span(y0, y1, tile.y, row, inner.y, inner.w);
        if (b.x > 0.0f) {
            AddQuad(vertexHelper, Vector2(r.xMin(), ya), Vector2(x0, yb), tone, Vector2(outer.x, inner.y),
                Vector2(inner.x, vb));
        }
        if (b.z > 0.0f) {
            AddQuad(vertexHelper, Vector2(x1, ya), Vector2(r.xMax(), yb), tone, Vector2(inner.z, inner.y),
                Vector2(outer.z, vb));
        }
    }
    // Top and bottom strips follow the column spans in the same way, repeating along x and keeping
    // the border's thickness along y.
    for (int32_t column = 0; column < columns; ++column) {
        const auto [xa, xb, ub] = span(x0, x1, tile.x, column, inner.x, inner.z);
        if (b.y > 0.0f) {
            AddQuad(vertexHelper, Vector2(xa, r.yMin()), Vector2(xb, y0), tone, Vector2(inner.x, outer.y),
                Vector2(ub, inner.y));
        }
        if (b.w > 0.0f) {
            AddQuad(vertexHelper, Vector2(xa, y1), Vector2(xb, r.yMax()), tone, Vector2(inner.x, inner.w),
                Vector2(ub, outer.w));
        }
    }
    // Corners are drawn once and never repeat. Each needs both of its adjoining borders, otherwise
    // the quad would have no area.
    if (b.x > 0.0f && b.y > 0.0f) {
        AddQuad(vertexHelper, r.min(), Vector2(x0, y0), tone, Vector2(outer.x, outer.y),
            Vector2(inner.x, inner.y));
    }
    if (b.z > 0.0f && b.y > 0.0f) {
        AddQuad(vertexHelper, Vector2(x1, r.yMin()), Vector2(r.xMax(), y0), tone, Vector2(inner.z, outer.y),
            Vector2(outer.z, inner.y));
    }
    if (b.x > 0.0f && b.w > 0.0f) {
        AddQuad(vertexHelper, Vector2(r.xMin(), y1), Vector2(x0, r.yMax()), tone, Vector2(outer.x, inner.w),
            Vector2(inner.x, outer.w));
    }
    if (b.z > 0.0f && b.w > 0.0f) {
        AddQuad(vertexHelper, Vector2(x1, y1), r.max(), tone, Vector2(inner.z, inner.w),
            Vector2(outer.z, outer.w));
    }
}

void Image::GenerateFilled(VertexHelper& vertexHelper) const
{
    if (fillAmount_ < kNothing) {
        return;
    }
    const Rect area = DrawingRect(preserveAspect_);
    const Vector4 uv = sprite_ ? sprite_->outerUV() : Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    const Color32 tone(color_);
    Rect shown = area;
    switch (fillMethod_) {
    case FillMethod::Horizontal:
        shown.width = area.width * fillAmount_;
        // A cut from the right keeps the right edge in place, so the start moves along with the
        // width.
        if (fillOrigin_ == static_cast<int32_t>(OriginHorizontal::Right)) {
            shown.x = area.xMax() - shown.width;
        }
        break;
    case FillMethod::Vertical:
        shown.height = area.height * fillAmount_;
        if (fillOrigin_ == static_cast<int32_t>(OriginVertical::Top)) {
            shown.y = area.yMax() - shown.height;
        }
        break;
    case FillMethod::Radial90:
    case FillMethod::Radial180:
    case FillMethod::Radial360:
        // A full sweep covers the whole area, so it skips the quarter split and falls through to
        // the single quad.
        if (fillAmount_ < 1.0f) {
            GenerateRadial(vertexHelper, area, uv);
            return;
        }
        break;
    }
    // UVs are taken relative to the full area, so the picture is cut and not squeezed. A
    // horizontal fill of 0.25 from the left shows the first quarter of the UV range.
    AddQuad(vertexHelper, shown.min(), shown.max(), tone, UVAt(area, uv, shown.min()),
        UVAt(area, uv, shown.max()));
}

void Image::GenerateRadial(VertexHelper& vertexHelper, const Rect& area, Vector4 uv) const
{
    // Directions in clockwise order on the screen: up, right, down, left.
    const int32_t origin = fillOrigin_ & 3;
    const Vector2 center = area.center();
    Vector2 pivot = center;
    int32_t start = 0;
    int32_t quarters = 4;
    switch (fillMethod_) {
    case FillMethod::Radial90: {
        const Vector2 corners[4]
            = {area.min(), Vector2(area.xMin(), area.yMax()), area.max(), Vector2(area.xMax(), area.yMin())};
        pivot = corners[origin];
        // The two edges meeting at a corner are directions origin and origin + 1. From the
        // bottom-left corner a clockwise sweep runs from up to right, and a counter-clockwise one
        // from right to up.
        start = fillClockwise_ ? origin : (origin + 1) % 4;
        quarters = 1;
        break;
    }
    case FillMethod::Radial180: {
        const Vector2 middles[4] = {Vector2(center.x, area.yMin()), Vector2(area.xMin(), center.y),
            Vector2(center.x, area.yMax()), Vector2(area.xMax(), center.y)};
        pivot = middles[origin];
        // The sweep starts along the edge that holds the pivot. From the bottom middle, clockwise
        // goes left, up, right, and counter-clockwise goes right, up, left.
        start = fillClockwise_ ? (origin + 3) % 4 : (origin + 1) % 4;
        quarters = 2;
        break;
    }
    default: {
        // Origin360 numbers its sides bottom, right, top, left, while directions count up, right,
        // down, left, so bottom and top have to be exchanged.
        constexpr int32_t startOf360[4] = {2, 1, 0, 3};
        start = startOf360[origin];
        break;
    }
    }
    // Adding 3 modulo 4 steps back by one without going negative.
    const int32_t step = fillClockwise_ ? 1 : 3;
    // From the pivot to the rectangle's edge along a direction.
    const auto reach = [&](int32_t direction) {
        switch (direction) {
        case 0:
            return Vector2(0.0f, area.yMax() - pivot.y);
        case 1:
            return Vector2(area.xMax() - pivot.x, 0.0f);
        case 2:
            return Vector2(0.0f, area.yMin() - pivot.y);
        default:
            return Vector2(area.xMin() - pivot.x, 0.0f);
        }
    };
    const Color32 tone(color_);
    for (int32_t quarter = 0; quarter < quarters; ++quarter) {
        // Each quarter takes its part of the sweep in turn. An amount of 0.6 over four quarters is
        // 2.4, giving shares of 1, 1 and 0.4; the next is 0, and the loop can stop because later
        // ones are empty as well.
        const float share
            = Mathf::Clamp01(fillAmount_ * static_cast<float>(quarters) - static_cast<float>(quarter));
        if (share < kNothing) {
            break;
        }
        // The quarter in its unit square: u along the starting direction, v along the next.
        const Vector2 along = reach((start + step * quarter) % 4);
        const Vector2 across = reach((start + step * (quarter + 1)) % 4);
        std::array<Vector2, 4> unit{
            Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f), Vector2(0.0f, 1.0f)};
        if (share <= 1.0f - kNothing) {
            const float angle = share * Mathf::PI * 0.5f;
            // Up to half a quarter the sweep line leaves through the side u = 1, and the fourth
            // corner collapses onto the pivot to form a triangle. A share of 0.5 puts the third
            // corner at (1, 1).
            if (angle <= Mathf::PI * 0.25f) {
                unit[2] = Vector2(1.0f, std::tan(angle));
                unit[3] = Vector2(0.0f, 0.0f);
            } else {
                // Past the diagonal the line leaves through v = 1, so the complementary angle is
                // used, which also keeps the tangent from growing without bound near a full
                // quarter. A share of 0.75 puts the fourth corner at about (0.41, 1).
                unit[3] = Vector2(std::tan(Mathf::PI * 0.5f - angle), 1.0f);
            }
        }
        std::array<Vector2, 4> points{};
        for (size_t i = 0; i < 4; ++i) {
            points[i] = pivot + along * unit[i].x + across * unit[i].y;
        }
        // The winding of the points depends on the sweep direction, so they go through AddPatch,
        // which puts them in clockwise order and derives UVs from the whole area.
        AddPatch(vertexHelper, points, tone, area, uv);
    }
}

} // namespace engine
