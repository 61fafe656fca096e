/*
 * Puts a reference holder on a game object that has none.
 */
#include "framework/Core/UI/MonoReferenceHolder.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Zarvo {

void MonoReferenceHolder::AddBindRef(engine::GameObject* object)
{
    // A null object is ignored without a log line.
    if (object == nullptr) {
        return;
    }
    // Returning here keeps repeated calls from adding another holder.
    if (IReferenceHolder::FindOn(object) != nullptr) {
        engine::Debug::LogWarning("ReferenceHolder already exists.", object);
        return;
    }
    object->AddComponent<MonoReferenceHolder>();
    engine::Debug::Log("ReferenceHolder added.", object);
}

} // namespace Zarvo
