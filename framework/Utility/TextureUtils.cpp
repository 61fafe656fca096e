/*
 * Copies each quarter of a texture, pixel by pixel, into a new texture of its own, leaving the
 * source unchanged.
 */
#include "framework/Utility/TextureUtils.h"

#include "engine/graphics/texture.h"

#include <vector>

namespace Zarvo {

TextureUtils::~TextureUtils() = default;

std::array<std::shared_ptr<engine::Texture2D>, 4> TextureUtils::SplitTexture(
    const engine::Texture2D& sourceTexture) const
{
    // Integer division drops the odd column or row: a width of 5 gives halves of 2, covering
    // columns 0 to 3, and column 4 lands in no part.
    const int32_t width = sourceTexture.width() / 2;
    const int32_t height = sourceTexture.height() / 2;
    // Rows count from the bottom.
    constexpr int32_t kCorners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    std::array<std::shared_ptr<engine::Texture2D>, 4> parts;
    for (size_t i = 0; i < parts.size(); ++i) {
        auto part = std::make_shared<engine::Texture2D>(width, height);
        const int32_t left = kCorners[i][0] * width;
        const int32_t bottom = kCorners[i][1] * height;
        std::vector<engine::Color32> pixels;
        pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
        // Pixels are gathered row by row from the bottom, left to right within a row.
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                pixels.push_back(sourceTexture.GetPixel32(left + x, bottom + y));
            }
        }
        // A source only one pixel wide or high has halves of size 0, which leaves no pixels to
        // set.
        if (!pixels.empty()) {
            part->SetPixels32(pixels);
        }
        part->Apply();
        parts[i] = std::move(part);
    }
    return parts;
}

} // namespace Zarvo
