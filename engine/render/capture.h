#pragma once
// Screen capture: the frame's pixels written to a PNG file.

#include "engine/render/window.h"

#include <string>

namespace engine {

// Writes RGBA8 pixels (rows from the bottom) as a PNG file through the atomic writer, as RGB when
// `withAlpha` is false; false with `error` set on failure.
bool WritePng(const FramePixels& pixels, const std::string& path, std::string& error, bool withAlpha = true);

} // namespace engine
