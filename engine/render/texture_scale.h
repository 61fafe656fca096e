#pragma once
// Scaled copies of textures (the SDK's resize).

#include "engine/graphics/texture.h"

#include <cstdint>
#include <memory>

namespace engine {

// A new width x height texture holding `source` drawn scaled over it, with the source's filter and
// wrap modes: on the GPU (into a temporary render target, read back) when a GL context is current;
// without one, the same samples taken on the CPU (GetPixelBilinear at each new pixel's centre, or
// the nearest pixel for point filtering). Sizes below 1 are raised to 1.
std::shared_ptr<Texture2D> ScaleTexture(const Texture2D& source, int32_t width, int32_t height);

} // namespace engine
