#pragma once
// The game's singleton base of a component type T (T derives from SingleBehaviour<T>): Instance
// finds the first active T in the loaded scenes, or creates one on a new object named after T. The
// base neither keeps its object across scene loads nor removes extra instances; after a scene
// change destroyed the instance, the next Instance finds or creates a new one. Main thread only.

#include "framework/Utility/TypeName.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

template <typename T>
class SingleBehaviour : public engine::Behaviour {
public:
    static T* Instance()
    {
        if (T* alive = _instance.get()) {
            return alive;
        }
        _instance = engine::Object::FindObjectOfType<T>();
        if (!_instance) {
            engine::GameObject* object = engine::GameObject::Create();
            T* made = object->AddComponent<T>();
            _instance = made;
            object->SetName(Zarvo::TypeName::ShortOf(*made));
        }
        return _instance.get();
    }

    // True before the first Instance and once the instance's object is gone.
    static bool IsDestroyed() { return !_instance; }

protected:
    SingleBehaviour() = default;
    SingleBehaviour(const SingleBehaviour&) = default;

private:
    inline static engine::Ref<T> _instance;
};
