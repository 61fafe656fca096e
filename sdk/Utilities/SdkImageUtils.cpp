/*
 * Works out a target size and leaves the drawing to the engine's scaler. ResizeTextureMaxSize only
 * computes the fitted size; ResizeTexture then does the rounding to 4 and the check for an
 * unchanged size for both entry points.
 */
#include "sdk/Utilities/SdkImageUtils.h"

#include "engine/core/mathf.h"
#include "engine/render/texture_scale.h"

#include <algorithm>
#include <limits>

namespace {

int32_t RaiseToMultipleOf4(int32_t size)
{
    // Adding 3 first rounds up: 5 gives 8 and 8 stays 8. The sum is 64-bit so it cannot overflow,
    // and the cap is the largest multiple of 4 an int32_t holds.
    const int64_t raised = (static_cast<int64_t>(size) + 3) / 4 * 4;
    return static_cast<int32_t>(std::min<int64_t>(raised, std::numeric_limits<int32_t>::max() / 4 * 4));
}

} // namespace

std::shared_ptr<engine::Texture2D> SdkImageUtils::ResizeTextureMaxSize(
    const std::shared_ptr<engine::Texture2D>& texture, int32_t maxWidth, int32_t maxHeight,
    bool isDivisibleBy4)
{
    if (!texture) {
        return nullptr;
    }
    int32_t width = texture->width();
    int32_t height = texture->height();
    if (maxWidth > 0 && maxHeight > 0 && (maxWidth < width || maxHeight < height)) {
        // The smaller ratio satisfies both limits: 1000 x 500 in a 500 x 400 box has ratios 0.5
        // and 0.8 and becomes 500 x 250.
        const float ratio = std::min(static_cast<float>(maxWidth) / static_cast<float>(width),
            static_cast<float>(maxHeight) / static_cast<float>(height));
        width = engine::Mathf::RoundToInt(ratio * static_cast<float>(width));
        height = engine::Mathf::RoundToInt(ratio * static_cast<float>(height));
    }
    return ResizeTexture(texture, width, height, isDivisibleBy4);
}

std::shared_ptr<engine::Texture2D> SdkImageUtils::ResizeTexture(
    const std::shared_ptr<engine::Texture2D>& texture, int32_t width, int32_t height, bool isDivisibleBy4)
{
    if (!texture) {
        return nullptr;
    }
    if (isDivisibleBy4) {
        width = RaiseToMultipleOf4(width);
        height = RaiseToMultipleOf4(height);
    }
    if (texture->width() == width && texture->height() == height) {
        return texture;
    }
    return engine::ScaleTexture(*texture, width, height);
}
