#pragma once
// The singleton base of every SDK service component. The service objects stand in the first scene;
// nothing creates them at run time. The first instance of T that wakes is registered (and its
// object kept across scene loads); a later one destroys its own object, and Instance keeps the
// first. Instance reads empty once the registered object is gone.
//
// A service that extends the wake step runs the base step first and then its own set-up, which it
// skips on an object that is on its way out:
//
//     void Awake() override
//     {
//         SdkSingleton::Awake();
//         if (!IsRegisteredInstance()) {
//             return;
//         }
//         ...
//     }

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"

template <typename T>
class SdkSingleton : public engine::Behaviour {
public:
    // The registered instance, nullptr before the first one woke (there is no lookup and no
    // creation: the object must stand in the scene).
    static T* Instance() { return _instance.get(); }

    void Awake() override
    {
        T* self = static_cast<T*>(this);
        if (T* registered = _instance.get(); registered != nullptr && registered != self) {
            engine::Object::Destroy(gameObject());
            return;
        }
        _instance = self;
        // Kept with its whole tree: a service may sit under the SDK root's object.
        engine::SceneManager::DontDestroyOnLoad(transform()->root()->gameObject());
    }

protected:
    SdkSingleton() = default;
    SdkSingleton(const SdkSingleton&) = default;

    // True on the registered instance, false on a second one that is being destroyed.
    bool IsRegisteredInstance() const { return _instance.get() == static_cast<const T*>(this); }

private:
    inline static engine::Ref<T> _instance;
};
