#pragma once
// Tween providers on a headless Runtime (0.02 s frames): a provider is configured before its object
// is first enabled, as a screen template's values are, and its completion event is counted.

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cmath>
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

    // Over `frames` frames the local position leaves where it was, and reads whole numbers only.
    void ExpectWholeNumbersWhileMoving(const engine::Transform& moved, int frames)
    {
        const engine::Vector3 start = moved.localPosition();
        bool left = false;
        for (int i = 0; i < frames; ++i) {
            Frame();
            const engine::Vector3 at = moved.localPosition();
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_EQ(at[axis], std::round(at[axis])) << "frame " << i << " axis " << axis;
            }
            left = left || at != start;
        }
        EXPECT_TRUE(left);
    }

    int completed = 0;
};

} // namespace lanesplit::testing
