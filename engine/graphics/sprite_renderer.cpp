/*
 * Enters the renderer in the RenderWorld while it is active, and computes its sprite's quad on
 * request from the sprite's rect, pivot and scale.
 */
#include "engine/graphics/sprite_renderer.h"

#include "engine/graphics/render_world.h"
#include "engine/graphics/sprite.h"

namespace engine {

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::OnActivated()
{
    if (RenderWorld* world = GetOrAddSubsystem<RenderWorld>()) {
        world->Add(this);
    }
}

void SpriteRenderer::OnDeactivated()
{
    // Find rather than GetOrAdd, so that deactivating does not create a world just to remove
    // something from it.
    if (RenderWorld* world = FindSubsystem<RenderWorld>()) {
        world->Remove(this);
    }
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite)
{
    sprite_ = std::move(sprite);
}

void SpriteRenderer::GetQuad(Vector3 (&corners)[4], Vector2 (&uvs)[4]) const
{
    // Without a sprite the quad collapses to a point, so the caller's arrays are still filled.
    if (!sprite_) {
        for (int i = 0; i < 4; ++i) {
            corners[i] = Vector3::zero;
            uvs[i] = Vector2::zero;
        }
        return;
    }
    const float unit = sprite_->pixelsPerUnit() > 0.0f ? sprite_->pixelsPerUnit() : 100.0f;
    const Rect& rect = sprite_->rect();
    const Vector2 pivot = sprite_->pivot();
    const float left = -pivot.x / unit;
    const float right = (rect.width - pivot.x) / unit;
    const float bottom = -pivot.y / unit;
    const float top = (rect.height - pivot.y) / unit;
    // A flip mirrors the picture about its pivot.
    const float sx = flipX_ ? -1.0f : 1.0f;
    const float sy = flipY_ ? -1.0f : 1.0f;
    // With left -0.5 and right 1.5, flipX gives 0.5 and -1.5. The UVs stay with their corners,
    // which mirrors the picture; a single flip also reverses the winding, and both together
    // restore it.
    corners[0] = Vector3(left * sx, bottom * sy, 0.0f);
    corners[1] = Vector3(left * sx, top * sy, 0.0f);
    corners[2] = Vector3(right * sx, top * sy, 0.0f);
    corners[3] = Vector3(right * sx, bottom * sy, 0.0f);
    const Vector4 uv = sprite_->outerUV();
    uvs[0] = Vector2(uv.x, uv.y);
    uvs[1] = Vector2(uv.x, uv.w);
    uvs[2] = Vector2(uv.z, uv.w);
    uvs[3] = Vector2(uv.z, uv.y);
}

} // namespace engine
