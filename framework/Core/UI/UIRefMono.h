#pragma once
// A component that finds the reference holder on its object when it wakes (an error line when
// there is none) and answers lookups through it.

#include "framework/Core/UI/IReferenceHolder.h"

#include "engine/core/behaviour.h"

#include <string_view>

namespace Zarvo {

class UIRefMono : public engine::Behaviour {
public:
    // The object bound to `name` as a T, through the holder found when the component woke.
    template <typename T>
    T* GetRef(std::string_view name, bool isTry = false)
    {
        return IReferenceHolder::GetRefFrom<T>(_referenceHolder.get(), name, isTry);
    }
    void IterateRefs(const IReferenceHolder::Visitor& func);
    // Looked up again while it is still missing.
    IReferenceHolder* ReferenceHolder();
    // Gives the object a MonoReferenceHolder unless it has a holder (see MonoReferenceHolder).
    void AddBindRef();

    void Awake() override;

private:
    engine::Ref<IReferenceHolder> _referenceHolder;
};

} // namespace Zarvo
