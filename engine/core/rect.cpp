#include "engine/core/rect.h"

#include <cstdio>

namespace engine {

std::string Rect::ToString() const
{
    // Four floats of at most 43 characters each with two decimals, plus the labels.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", static_cast<double>(x),
        static_cast<double>(y), static_cast<double>(width), static_cast<double>(height));
    return buffer;
}

} // namespace engine
