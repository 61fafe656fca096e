/*
 * Lists how a framework shutdown ends; ToString gives the value's name, or an empty string for
 * others.
 */
#pragma once

#include "engine/core/enum_names.h"

#include <cstdint>
#include <string_view>

namespace Zarvo {

enum class ShutdownType : uint8_t {
    None = 0,
    Restart = 1,
    Quit = 2,
};
LANESPLIT_ENUM_NAMES(ShutdownType, None, Restart, Quit)

constexpr std::string_view ToString(ShutdownType type)
{
    return engine::EnumNameOrEmpty(type);
}

} // namespace Zarvo
