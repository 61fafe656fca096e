#pragma once
// Singleton base of components bound to their scene: the instance is found among the scene's
// components of class T or created on a new object named after T, and dies with its scene.

#include "framework/Utility/TypeName.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <vector>

namespace Zarvo {

template <typename T>
class SingletonScene : public engine::Behaviour {
public:
    // The shared instance, found or created at the first call and again after it was destroyed.
    static T* Instance()
    {
        if (T* alive = _instance.get()) {
            return alive;
        }
        const std::vector<T*> found = engine::Object::FindObjectsOfType<T>();
        if (found.size() > 1) {
            engine::Debug::LogWarning("[SingletonScene<" + TypeName::Short(typeid(T))
                + ">] Multiple instances found. Destroying extras.");
            for (size_t i = 1; i < found.size(); ++i) {
                engine::Object::Destroy(found[i]->gameObject());
            }
        }
        if (!found.empty()) {
            _instance = found.front();
        } else {
            // Stored before the new component wakes, so its wake code reading Instance gets it.
            engine::GameObject* object = engine::GameObject::Create(TypeName::Short(typeid(T)));
            object->SetActive(false);
            _instance = object->AddComponent<T>();
            object->SetActive(true);
        }
        return _instance.get();
    }

protected:
    SingletonScene() = default;
    SingletonScene(const SingletonScene&) = default;

private:
    inline static engine::Ref<T> _instance;
};

} // namespace Zarvo
