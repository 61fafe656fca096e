#pragma once
// The objects of a race scene that the weather and the HUD need: the sky camera, the sky object,
// the sun light, the lens flare and the menu sparkle. Set by the race scene; one per race scene,
// dies with it. Main thread only.

#include "framework/Core/Patterns/SingletonScene.h"

#include "engine/core/object.h"

namespace engine {
class GameObject;
}

class SceneObjectHolder : public Zarvo::SingletonScene<SceneObjectHolder> {
public:
    SceneObjectHolder() = default;
    SceneObjectHolder(const SceneObjectHolder&) = default;
    ~SceneObjectHolder() override = default;

    // The holder of the loaded scenes, or nullptr; never creates one.
    static SceneObjectHolder* Current();

    engine::Ref<engine::GameObject> skyCamera;
    engine::Ref<engine::GameObject> skyObject;
    engine::Ref<engine::GameObject> directionalLight;
    engine::Ref<engine::GameObject> lensFlare;
    engine::Ref<engine::GameObject> menuSparkle;
};
