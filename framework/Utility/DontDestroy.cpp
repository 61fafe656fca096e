/*
 * On waking, a component flagged in the scene counts the components of its own exact class, then
 * either destroys its object or has the scene manager keep it.
 */
#include "framework/Utility/DontDestroy.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <typeinfo>

namespace Zarvo {

DontDestroy::~DontDestroy() = default;

void DontDestroy::Awake()
{
    if (!_isDontDestroyOnLoad) {
        return;
    }
    const auto found = engine::Object::FindObjectsOfType<DontDestroy>();
    // The count takes in this component too, so 1 means alone and 2 means a duplicate.
    const auto sameClass = std::count_if(found.begin(), found.end(),
        [this](const DontDestroy* other) { return typeid(*other) == typeid(*this); });
    if (sameClass > 1) {
        engine::Object::Destroy(gameObject());
        return;
    }
    DontDesGOOnLoad();
}

void DontDestroy::DontDesGOOnLoad()
{
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void DontDestroy::DontDesMonoOnLoad(engine::Component* component)
{
    if (component != nullptr) {
        engine::SceneManager::DontDestroyOnLoad(component->gameObject());
    }
}

} // namespace Zarvo
