/*
 * Builds pictures out of texture rectangles and turns their pixel measures into world units and
 * UVs. The factories that draw a picture paint a new texture first and then go through Create to
 * the constructor, which turns the pivot fraction into pixels. The box and UV methods work from
 * those pixel values afresh on each call.
 */
#include "engine/graphics/sprite.h"

#include "engine/graphics/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
    float pixelsPerUnit, Vector4 border, std::string name)
{
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border, std::move(name));
}

std::shared_ptr<Sprite> Sprite::CreateSolid(int32_t width, int32_t height, Color32 color, std::string name)
{
    auto texture = std::make_shared<Texture2D>(width, height, name);
    texture->Fill(color);
    // The size is read back from the texture, which raises sizes below 1 to 1, and must be read
    // before std::move empties the pointer.
    const Rect rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), rect, {0.5f, 0.5f}, 100.0f, {}, std::move(name));
}

std::shared_ptr<Sprite> Sprite::CreateRoundedRect(
    int32_t width, int32_t height, float radius, Color32 color, std::string name)
{
    auto texture = std::make_shared<Texture2D>(width, height, name);
    // With the default Repeat mode, filtering at one edge would blend in pixels from the opposite
    // edge.
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->FillRoundedRect(0, 0, texture->width(), texture->height(), radius, color);
    const Rect rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    // Rounded up so the whole curve lies inside the border, and held to half the size so opposite
    // borders cannot overlap: radius 40 on 64 x 32 gives min(40, 32, 16) = 16.
    const float edge = std::min({std::ceil(radius), rect.width * 0.5f, rect.height * 0.5f});
    return Create(std::move(texture), rect, {0.5f, 0.5f}, 100.0f, {edge, edge, edge, edge}, std::move(name));
}

std::shared_ptr<Sprite> Sprite::CreateDisc(int32_t diameter, Color32 color, std::string name)
{
    auto texture = std::make_shared<Texture2D>(diameter, diameter, name);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    const float radius = static_cast<float>(texture->width()) * 0.5f;
    texture->FillDisc({radius, radius}, radius, color);
    const Rect rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), rect, {0.5f, 0.5f}, 100.0f, {}, std::move(name));
}

// A pivot of (0.5, 0) on a 64 x 32 rect is stored as (32, 0). A scale that is not above 0 becomes
// 100, so bounds() never divides by zero.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
    Vector4 border, std::string name)
    : Object(std::move(name))
    , texture_(std::move(texture))
    , rect_(rect)
    , pivot_(pivot.x * rect.width, pivot.y * rect.height)
    , pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f)
    , border_(border)
{
}

Sprite::~Sprite() = default;

Bounds Sprite::bounds() const
{
    const Vector3 size(rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_, 0.0f);
    // A 200 x 100 rect at 100 pixels per unit with its pivot at (0, 0) has size (2, 1) and centre
    // (1, 0.5).
    const Vector3 center((rect_.width * 0.5f - pivot_.x) / pixelsPerUnit_,
        (rect_.height * 0.5f - pivot_.y) / pixelsPerUnit_, 0.0f);
    return {center, size};
}

Vector4 Sprite::outerUV() const
{
    if (!texture_) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const auto width = static_cast<float>(texture_->width());
    const auto height = static_cast<float>(texture_->height());
    return {rect_.xMin() / width, rect_.yMin() / height, rect_.xMax() / width, rect_.yMax() / height};
}

Vector4 Sprite::innerUV() const
{
    if (!texture_) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const auto width = static_cast<float>(texture_->width());
    const auto height = static_cast<float>(texture_->height());
    // With a border of 8 on a whole 64 x 64 texture, this gives 0.125 to 0.875 on both axes.
    return {(rect_.xMin() + border_.x) / width, (rect_.yMin() + border_.y) / height,
        (rect_.xMax() - border_.z) / width, (rect_.yMax() - border_.w) / height};
}

bool Sprite::coversTexture() const
{
    return texture_ && rect_.x == 0.0f && rect_.y == 0.0f
        && rect_.width == static_cast<float>(texture_->width())
        && rect_.height == static_cast<float>(texture_->height());
}

} // namespace engine
