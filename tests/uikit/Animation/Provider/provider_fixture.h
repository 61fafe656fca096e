#pragma once
// Tween providers on a headless Runtime (0.02 s frames): a provider is configured before its object
// is first enabled, as a screen template's values are, and its completion event is counted.

#include "engine/core/game_object.h"
#include "tests/support/headless.h"

#include <functional>
#include <memory>
#include <string>

namespace lanesplit::testing {

class ProviderTest : public HeadlessTest {
protected:
    // Adds a T to `object` while the object is switched off, lets `configure` set its values, then
    // switches the object on (which plays it when its settings say so). The duration is 0.2 s
    // unless `configure` says otherwise.
    template <typename T>
    T* Add(engine::GameObject* object, std::function<void(T&)> configure = {})
    {
        const bool active = object->activeSelf();
        object->SetActive(false);
        T* provider = object->AddComponent<T>();
        provider->settings.duration = 0.2f;
        provider->settings.eventCompleted = std::make_shared<engine::Event<>>();
        provider->settings.eventCompleted->Add([this] { ++completed; });
        if (configure) {
            configure(*provider);
        }
        object->SetActive(active);
        return provider;
    }
    template <typename T>
    T* Add(std::function<void(T&)> configure = {})
    {
        return Add<T>(engine::GameObject::Create("Element"), std::move(configure));
    }

    int completed = 0;
};

} // namespace lanesplit::testing
