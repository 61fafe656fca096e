/*
 * Compares the scale PulsateProvider writes with a sine of game time, on objects built inactive so
 * that the settings are in place when activation starts the components. One test waits out a
 * ScaleProvider on the same object and pulses around one; the other pulses around the object's own
 * scale and stops while a ButtonEffect is pressed.
 */
#include "uikit/VFX/PulsateProvider.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"
#include "uikit/Animation/Provider/ScaleProvider.h"
#include "uikit/Buttons/ButtonEffect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector3;
using Plintra::PulsateProvider;

class PulsateProviderTest : public lanesplit::testing::ProviderTest {
protected:
    static void ExpectScale(const engine::Transform* transform, Vector3 expected)
    {
        EXPECT_LT(Vector3::Distance(transform->localScale(), expected), 1e-5f)
            << transform->localScale().ToString() << " against " << expected.ToString();
    }
    // The pulse at the current game time.
    static float Pulse(float amount, float speed) { return amount * std::sin(engine::Time::time() * speed); }
};

TEST_F(PulsateProviderTest, AfterAPopInItPulsesAroundOne)
{
    engine::GameObject* object = engine::GameObject::Create("Badge");
    object->SetActive(false);
    auto* pulse = object->AddComponent<PulsateProvider>();
    pulse->speed = 4.0f;
    pulse->ratio = {1.0f, 0.5f, 0.0f};
    Add<Plintra::ScaleProvider>(object, [](Plintra::ScaleProvider& pop) {
        pop.settings.duration = 0.3f;
        pop.settings.delay = 0.2f;
        pop.to = {1.0f, 1.0f, 1.0f};
    });
    // The wait is taken from the pop-in on activation, before a frame has run: 0.2 s of delay plus
    // 0.3 s of duration make the 0.5 s checked next.
    object->SetActive(true);
    EXPECT_FLOAT_EQ(pulse->currentDelay, 0.5f);
    EXPECT_EQ(pulse->initialScale, Vector3::one);

    Frames(24);
    EXPECT_GT(pulse->currentDelay, 0.0f) << "still waiting at 0.48 s";
    Frames(2);
    const float p = Pulse(0.1f, 4.0f);
    // The ratio weighs the pulse for each axis: with p = 0.08 the scale is 1.08, 1.04 and 1.
    ExpectScale(object->transform(), {1.0f + p, 1.0f + 0.5f * p, 1.0f});
}

TEST_F(PulsateProviderTest, WithoutAPopInItPulsesAroundItsScaleAndHoldsWhilePressed)
{
    engine::GameObject* object = engine::GameObject::Create("Play");
    object->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    object->SetActive(false);
    auto* pulse = object->AddComponent<PulsateProvider>();
    // One-sided uses the absolute sine, so the object only grows from its rest scale, here from 2
    // to at most 2.1.
    pulse->oneSided = true;
    pulse->delay = 0.1f;
    auto* button = object->AddComponent<Plintra::ButtonEffect>();
    object->SetActive(true);
    EXPECT_EQ(pulse->initialScale, (Vector3{2.0f, 2.0f, 2.0f}));

    Frames(5);
    ExpectScale(object->transform(), {2.0f, 2.0f, 2.0f});
    Frames(100);
    const float s = std::fabs(std::sin(engine::Time::time()));
    // The pulse is added to the scale, not multiplied by it; a peak of 2.2 would fail.
    ExpectScale(object->transform(), Vector3{2.0f, 2.0f, 2.0f} + Vector3::one * (0.1f * s));

    button->IsPressed = true;
    const Vector3 held = object->transform()->localScale();
    Frames(20);
    EXPECT_EQ(object->transform()->localScale(), held);
    // After release the scale follows current game time again, so the pulse resumes where the sine
    // now is and not where it was held.
    button->IsPressed = false;
    Frame();
    ExpectScale(object->transform(),
        Vector3{2.0f, 2.0f, 2.0f} + Vector3::one * (0.1f * std::fabs(std::sin(engine::Time::time()))));
}

} // namespace
