/*
 * Finds an object's reference holder through the interface, so a component of any class that
 * implements it will do, and writes the error line callers use when there is none.
 */
#include "framework/Core/UI/IReferenceHolder.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Zarvo {

IReferenceHolder* IReferenceHolder::FindOn(const engine::GameObject* object)
{
    return object != nullptr ? object->GetComponent<IReferenceHolder>() : nullptr;
}

void IReferenceHolder::ReportMissing(const engine::Object* owner)
{
    engine::Debug::LogError(
        "IReferenceHolder component is missing on " + (owner != nullptr ? owner->name() : std::string()),
        owner);
}

} // namespace Zarvo
