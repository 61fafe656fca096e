#pragma once
// Singleton base of components kept for the whole run: the instance is found among the scene's
// components of class T or created on a new object named after T, and kept across scene loads.

#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/TypeName.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"

#include <vector>

namespace Zarvo {

template <typename T>
class SingletonGlobal : public engine::Behaviour {
public:
    // The shared instance, found or created at the first call and again after it was destroyed.
    static T* Instance()
    {
        if (T* alive = _instance.get()) {
            return alive;
        }
        const std::vector<T*> found = engine::Object::FindObjectsOfType<T>();
        if (found.size() > 1) {
            Logg::LogWarning("[SingletonGlobal<" + TypeName::Short(typeid(T))
                + ">] Multiple instances found. Destroying extras.");
            for (size_t i = 1; i < found.size(); ++i) {
                engine::Object::Destroy(found[i]->gameObject());
            }
        }
        T* instance = nullptr;
        if (!found.empty()) {
            instance = found.front();
            _instance = instance;
        } else {
            // Stored before the new component wakes, so its wake code reading Instance gets it.
            engine::GameObject* object = engine::GameObject::Create(TypeName::Short(typeid(T)));
            object->SetActive(false);
            instance = object->AddComponent<T>();
            _instance = instance;
            object->SetActive(true);
        }
        if (static_cast<SingletonGlobal*>(instance)->IsDontDestroySingleton()) {
            engine::SceneManager::DontDestroyOnLoad(instance->gameObject());
        }
        return _instance.get();
    }

protected:
    SingletonGlobal() = default;
    SingletonGlobal(const SingletonGlobal&) = default;

    virtual bool IsDontDestroySingleton() const { return true; }

private:
    inline static engine::Ref<T> _instance;
};

} // namespace Zarvo
