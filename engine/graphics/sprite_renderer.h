#pragma once
// A sprite drawn in the world: a quad the size of the sprite in world units (its pixels over
// its pixels per unit), placed by its pivot, tinted, flipped, and ordered among sprites by
// sorting layer and order.

#include "engine/core/color.h"
#include "engine/graphics/renderer.h"

#include <memory>
#include <string>

namespace engine {

class Sprite;

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;
    ~SpriteRenderer() override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    int32_t sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t order) { sortingOrder_ = order; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

    // The quad's corners in local space: bottom-left, top-left, top-right, bottom-right, with the
    // flips applied; and their UVs in the sprite's texture.
    void GetQuad(Vector3 (&corners)[4], Vector2 (&uvs)[4]) const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white;
    bool flipX_ = false;
    bool flipY_ = false;
    int32_t sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
};

} // namespace engine
