#pragma once

#include <cstdint>
#include <string_view>

namespace Zarvo {

enum class ShutdownType : uint8_t {
    None = 0,
    Restart = 1,
    Quit = 2,
};

constexpr std::string_view ToString(ShutdownType type)
{
    switch (type) {
    case ShutdownType::None:
        return "None";
    case ShutdownType::Restart:
        return "Restart";
    case ShutdownType::Quit:
        return "Quit";
    }
    return {};
}

} // namespace Zarvo
