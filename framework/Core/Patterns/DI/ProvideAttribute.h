#pragma once
// The mark of a provider operation: an operation of a provider without arguments whose result the
// container binds under the operation's declared type and the mark's key. A class with one is
// registered in the class registry with kMark (see DIMembers.h).

#include <optional>
#include <string>
#include <string_view>

namespace Zarvo {

struct ProvideAttribute {
    static constexpr std::string_view kMark = "Zarvo.Provide";

    ProvideAttribute() = default;
    explicit ProvideAttribute(std::string key)
        : Key(std::move(key))
    {
    }

    // No key when unset; an empty text is a key.
    std::optional<std::string> Key;
};

} // namespace Zarvo
