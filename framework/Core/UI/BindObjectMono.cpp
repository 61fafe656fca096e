/*
 * Finds the reference holder at the first use and keeps it; a failed search is not remembered, so
 * each later call searches and reports again.
 */
#include "framework/Core/UI/BindObjectMono.h"

namespace Zarvo {

IReferenceHolder* BindObjectMono::ReferenceHolder()
{
    if (!referenceHolder) {
        referenceHolder = IReferenceHolder::FindOn(gameObject());
        if (!referenceHolder) {
            IReferenceHolder::ReportMissing(this);
        }
    }
    return referenceHolder.get();
}

void BindObjectMono::IterateRefs(const IReferenceHolder::Visitor& func)
{
    if (IReferenceHolder* holder = ReferenceHolder()) {
        holder->Foreach(func);
    }
}

} // namespace Zarvo
