/*
 * Draws a texture as a single quad over the rectangle, showing the part that uvRect_ selects.
 * Setters mark only what they affect: the material for a new texture, the vertices for a new uv
 * rectangle.
 */
#include "engine/ui/raw_image.h"

#include "engine/graphics/texture.h"

#include <cmath>

namespace engine {

RawImage::~RawImage() = default;

void RawImage::SetTexture(std::shared_ptr<Texture> texture)
{
    if (texture_ != texture) {
        texture_ = std::move(texture);
        SetMaterialDirty();
    }
}

void RawImage::SetUvRect(Rect uvRect)
{
    if (uvRect_ != uvRect) {
        uvRect_ = uvRect;
        SetVerticesDirty();
    }
}

std::shared_ptr<Texture> RawImage::mainTexture() const
{
    // Without a texture of its own, the image uses the base class's.
    return texture_ ? texture_ : Graphic::mainTexture();
}

void RawImage::SetNativeSize()
{
    RectTransform* rt = rectTransform();
    if (!texture_ || rt == nullptr) {
        return;
    }
    // Only the visible part counts: a 256 pixel wide texture with a uv width of 0.5 gives 128.
    const float width = std::round(static_cast<float>(texture_->width()) * uvRect_.width);
    const float height = std::round(static_cast<float>(texture_->height()) * uvRect_.height);
    // Brings the anchors together first, since between stretched anchors sizeDelta would be added
    // to their distance.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(width, height));
}

void RawImage::OnPopulateMesh(VertexHelper& vertexHelper)
{
    const Rect r = rectTransform()->rect();
    const Color32 tone(color_);
    vertexHelper.AddVert(Vector3(r.xMin(), r.yMin(), 0.0f), tone, Vector4(uvRect_.xMin(), uvRect_.yMin()));
    vertexHelper.AddVert(Vector3(r.xMin(), r.yMax(), 0.0f), tone, Vector4(uvRect_.xMin(), uvRect_.yMax()));
    vertexHelper.AddVert(Vector3(r.xMax(), r.yMax(), 0.0f), tone, Vector4(uvRect_.xMax(), uvRect_.yMax()));
    vertexHelper.AddVert(Vector3(r.xMax(), r.yMin(), 0.0f), tone, Vector4(uvRect_.xMax(), uvRect_.yMin()));
    // Both triangles share the diagonal from corner 0 to corner 2. The indices count from 0, so
    // the helper must hold no vertices beforehand.
    vertexHelper.AddTriangle(0, 1, 2);
    vertexHelper.AddTriangle(2, 3, 0);
}

} // namespace engine
