#pragma once
// A component that reaches the objects of its template through the reference holder on its own
// object, found at the first use and then kept. Game widgets derive from it.

#include "framework/Core/UI/IReferenceHolder.h"

#include "engine/core/behaviour.h"

#include <string_view>

namespace Zarvo {

class BindObjectMono : public engine::Behaviour {
public:
    // The holder's object bound to `name` as a T; `isTry` silences the "Miss Ref" line.
    template <typename T>
    T* GetRef(std::string_view name, bool isTry = false)
    {
        return IReferenceHolder::GetRefFrom<T>(ReferenceHolder(), name, isTry);
    }
    void IterateRefs(const IReferenceHolder::Visitor& func);
    // Looked up on the object while it is still missing; nullptr (with an error line) without one.
    IReferenceHolder* ReferenceHolder();

    engine::Ref<IReferenceHolder> referenceHolder;
};

} // namespace Zarvo
