#pragma once
// The mark of an injection point: a field, a property, or a method whose parameters are all
// injected, filled from the container's bindings of their declared types under the mark's key. A
// class with one is registered in the class registry with kMark (see DIMembers.h).

#include <optional>
#include <string>
#include <string_view>

namespace Zarvo {

struct InjectAttribute {
    static constexpr std::string_view kMark = "Zarvo.Inject";

    InjectAttribute() = default;
    explicit InjectAttribute(std::string key)
        : Key(std::move(key))
    {
    }

    // No key when unset; an empty text is a key.
    std::optional<std::string> Key;
};

} // namespace Zarvo
