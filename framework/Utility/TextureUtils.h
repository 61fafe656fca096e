#pragma once
// Splitting a texture into its four quarters.

#include "engine/core/behaviour.h"

#include <array>
#include <memory>

namespace engine {
class Texture2D;
}

namespace Zarvo {

class TextureUtils : public engine::Behaviour {
public:
    TextureUtils() = default;
    TextureUtils(const TextureUtils&) = default;
    ~TextureUtils() override;

    // Four new textures of (width / 2) x (height / 2) (whole halves): bottom-left, bottom-right,
    // top-left, top-right, each holding the source's pixels of that quarter.
    std::array<std::shared_ptr<engine::Texture2D>, 4> SplitTexture(
        const engine::Texture2D& sourceTexture) const;
};

} // namespace Zarvo
