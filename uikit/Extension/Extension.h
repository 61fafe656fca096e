#pragma once
// The kit's small static helpers.

#include "engine/core/game_object.h"
#include "engine/core/vector.h"

class Extension {
public:
    // The object's component of type T; added when it has none.
    template <typename T>
    static T* GetOrAdd(engine::GameObject* object)
    {
        if (T* existing = object->GetComponent<T>()) {
            return existing;
        }
        return object->AddComponent<T>();
    }

    // Each component drawn from the engine's random source in [min, max + 0.0001], x, then y,
    // then z.
    static engine::Vector3 RandomVector3(const engine::Vector3& min, const engine::Vector3& max);

    // `vector` with its y replaced.
    static engine::Vector3 WithY(const engine::Vector3& vector, float y);
};
