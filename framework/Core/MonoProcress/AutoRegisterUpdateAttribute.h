#pragma once
// Marks a component class for automatic registration with the update module at start-up: register
// the class in the Runtime's class registry with this mark.
//
//     runtime.classes().Register<Spinner>({std::string(Zarvo::AutoRegisterUpdateAttribute::kMark)});

#include <string_view>

namespace Zarvo {

struct AutoRegisterUpdateAttribute {
    static constexpr std::string_view kMark = "Zarvo.AutoRegisterUpdate";
};

} // namespace Zarvo
