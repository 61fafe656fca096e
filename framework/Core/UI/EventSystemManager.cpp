/*
 * Counts the input event systems once, on waking, and brings the number to one. Systems that
 * appear later are not handled until an Awake runs again.
 */
#include "framework/Core/UI/EventSystemManager.h"

#include "framework/Development/Debug/Logg.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_module.h"

#include <vector>

namespace Zarvo {

EventSystemManager::~EventSystemManager() = default;

void EventSystemManager::Awake()
{
    const std::vector<engine::EventSystem*> systems
        = engine::Object::FindObjectsOfType<engine::EventSystem>();
    if (systems.size() > 1) {
        // Starts at 1 to keep the first system found. The whole object is destroyed, so other
        // components on it go too.
        for (size_t i = 1; i < systems.size(); ++i) {
            engine::Object::Destroy(systems[i]->gameObject());
        }
        Logg::LogWarning(
            "There are more than one EventSystem in the scene. Destroying all except the first one.");
    } else if (systems.empty()) {
        engine::GameObject* object = engine::GameObject::Create("EventSystem");
        object->AddComponent<engine::EventSystem>();
        object->AddComponent<engine::StandaloneInputModule>();
    }
}

} // namespace Zarvo
