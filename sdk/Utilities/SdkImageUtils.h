#pragma once
// Resized copies of textures, drawn on the graphics device when a GL context is current.

#include "engine/graphics/texture.h"

#include <cstdint>
#include <memory>

class SdkImageUtils {
public:
    // A texture that fits inside maxWidth x maxHeight, scaled by one factor (a box of 0 in either
    // direction sets no limit); the sizes round halves to the even neighbour. The same texture
    // when nothing changes.
    static std::shared_ptr<engine::Texture2D> ResizeTextureMaxSize(
        const std::shared_ptr<engine::Texture2D>& texture, int32_t maxWidth, int32_t maxHeight,
        bool isDivisibleBy4);
    // A texture of width x height (each raised to a multiple of 4 when asked), the source's filter
    // and wrap modes kept; the same texture when its size already matches. The source is left
    // unchanged.
    static std::shared_ptr<engine::Texture2D> ResizeTexture(const std::shared_ptr<engine::Texture2D>& texture,
        int32_t width, int32_t height, bool isDivisibleBy4);
};
