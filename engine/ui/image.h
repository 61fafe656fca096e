#pragma once
// A graphic that shows a sprite:
// - simple: one quad over the rectangle;
// - sliced: nine quads; the sprite's border stays at its size in canvas units, the middle
//   stretches (borders shrink together when the rectangle is too small for them);
// - tiled: the middle repeats at the sprite's size, the border as in sliced; a sprite without a
//   border that is a whole texture set to repeat becomes one quad whose UVs run past 1;
// - filled: a cut of the simple quad, by fillAmount: horizontal and vertical fills cut along an
//   axis from an origin edge; radial fills sweep an angle about a corner (90), the middle of an
//   edge (180) or the centre (360), clockwise or not. A radial sweep is split in quarter turns, one
//   quad each; inside a quarter the angle is measured in the quarter's own unit square, so half a
//   quarter always ends on its diagonal.
// Without a sprite the image is white (its colour), and only the filled type still cuts it.
// Sizes in canvas units: a sprite pixel is 1 / (sprite pixels per unit / canvas reference pixels
// per unit x pixelsPerUnitMultiplier) units.

#include "engine/ui/graphic.h"

#include <cstdint>
#include <memory>

namespace engine {

class Sprite;

class Image : public MaskableGraphic {
public:
    enum class Type : int32_t {
        Simple = 0,
        Sliced = 1,
        Tiled = 2,
        Filled = 3,
    };
    enum class FillMethod : int32_t {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4,
    };
    // The values of fillOrigin for each fill method.
    enum class OriginHorizontal : int32_t {
        Left = 0,
        Right = 1,
    };
    enum class OriginVertical : int32_t {
        Bottom = 0,
        Top = 1,
    };
    enum class Origin90 : int32_t {
        BottomLeft = 0,
        TopLeft = 1,
        TopRight = 2,
        BottomRight = 3,
    };
    enum class Origin180 : int32_t {
        Bottom = 0,
        Left = 1,
        Top = 2,
        Right = 3,
    };
    enum class Origin360 : int32_t {
        Bottom = 0,
        Right = 1,
        Top = 2,
        Left = 3,
    };

    Image() = default;
    Image(const Image&) = default;
    ~Image() override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return type_; }
    void SetType(Type type);
    // Simple and filled images keep the sprite's aspect inside the rectangle, placed by the pivot.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);
    // Sliced and tiled images draw their middle.
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    // Clamped to [0, 1]; below 0.001 nothing is drawn.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value);
    // One of the origin enumerations above, by the fill method.
    int32_t fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int32_t origin);
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value);

    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // The sprite's texture, else the material's.
    std::shared_ptr<Texture> mainTexture() const override;
    // Sizes the rectangle to the sprite's pixels (in canvas units), anchors joined at anchorMin.
    void SetNativeSize();

protected:
    void OnPopulateMesh(VertexHelper& vertexHelper) override;

private:
    Rect DrawingRect(bool keepAspect) const;
    void GenerateSimple(VertexHelper& vertexHelper, bool keepAspect) const;
    void GenerateSliced(VertexHelper& vertexHelper) const;
    void GenerateTiled(VertexHelper& vertexHelper) const;
    void GenerateFilled(VertexHelper& vertexHelper) const;
    void GenerateRadial(VertexHelper& vertexHelper, const Rect& area, Vector4 uv) const;
    template <typename T>
    void SetDirtying(T& field, T value);

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int32_t fillOrigin_ = 0;
    float pixelsPerUnitMultiplier_ = 1.0f;
};

} // namespace engine
