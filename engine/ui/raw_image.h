#pragma once
// A graphic that shows a texture (or a window of it) directly: one quad over the rectangle whose UVs
// are the UV rectangle, which may run past 0 and 1 to repeat a texture or scroll it.

#include "engine/core/rect.h"
#include "engine/ui/graphic.h"

#include <memory>

namespace engine {

class RawImage : public MaskableGraphic {
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;
    ~RawImage() override;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(Rect uvRect);

    // Its texture, else the material's.
    std::shared_ptr<Texture> mainTexture() const override;
    // Sizes the rectangle to the texture's pixels times the share of it the UV rectangle shows, anchors
    // joined at anchorMin.
    void SetNativeSize();

protected:
    void OnPopulateMesh(VertexHelper& vertexHelper) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
