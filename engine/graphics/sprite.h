#pragma once
// A rectangle of a texture drawn as a 2D picture. An asset: held by std::shared_ptr, shared by the
// images and sprite renderers that show it. Rect, pivot and border are in texture pixels; the
// border (left, bottom, right, top) marks the edges that slicing keeps unstretched.

#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/rect.h"
#include "engine/core/vector.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

class Sprite : public Object {
public:
    // `rect` in pixels of the texture, `pivot` as a fraction of the rect (0.5, 0.5 is its centre),
    // `pixelsPerUnit` texture pixels per world unit.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f, Vector4 border = {},
        std::string name = {});

    // Pictures drawn in code for content: a plain rectangle; a rounded rectangle whose border is
    // the corner radius, so it slices cleanly at any size; a disc.
    static std::shared_ptr<Sprite> CreateSolid(
        int32_t width, int32_t height, Color32 color, std::string name = {});
    static std::shared_ptr<Sprite> CreateRoundedRect(
        int32_t width, int32_t height, float radius, Color32 color, std::string name = {});
    static std::shared_ptr<Sprite> CreateDisc(int32_t diameter, Color32 color, std::string name = {});

    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border,
        std::string name);
    ~Sprite() override;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    // In pixels from the rect's bottom-left corner.
    Vector2 pivot() const { return pivot_; }
    const Vector4& border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The picture's box in world units around its pivot.
    Bounds bounds() const;

    // UVs (xMin, yMin, xMax, yMax) of the whole rect, and of the rect inside the border.
    Vector4 outerUV() const;
    Vector4 innerUV() const;
    // True when the rect is the whole texture.
    bool coversTexture() const;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

} // namespace engine
