#include "framework/Core/UI/UIRefMono.h"

#include "framework/Core/UI/MonoReferenceHolder.h"

namespace Zarvo {

void UIRefMono::Awake()
{
    _referenceHolder = IReferenceHolder::FindOn(gameObject());
    if (!_referenceHolder) {
        IReferenceHolder::ReportMissing(this);
    }
}

IReferenceHolder* UIRefMono::ReferenceHolder()
{
    if (!_referenceHolder) {
        _referenceHolder = IReferenceHolder::FindOn(gameObject());
    }
    return _referenceHolder.get();
}

void UIRefMono::IterateRefs(const IReferenceHolder::Visitor& func)
{
    if (IReferenceHolder* holder = _referenceHolder.get()) {
        holder->Foreach(func);
    }
}

void UIRefMono::AddBindRef()
{
    MonoReferenceHolder::AddBindRef(gameObject());
}

} // namespace Zarvo
