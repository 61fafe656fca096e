/*
 * Checks that a scale provider animates the local scale and, when stopped, restores the scale
 * recorded on enable. What that is depends on `playOnEnable`: if the run starts on enable, `from`
 * has already been written when the scale is recorded, otherwise the element's own scale is kept.
 */
#include "uikit/Animation/Provider/ScaleProvider.h"

#include "engine/core/transform.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using Plintra::ScaleProvider;

class ScaleProviderTest : public lanesplit::testing::ProviderTest { };

TEST_F(ScaleProviderTest, StoppingPutsBackTheScaleFoundWhenEnabled)
{
    // Played on enable: the scale it found then is `from`, which it set.
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    popup->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    auto* pop = Add<ScaleProvider>(popup, [](ScaleProvider& p) { p.from = {0.5f, 0.5f, 0.5f}; });
    EXPECT_EQ(pop->initialScale, (Vector3{0.5f, 0.5f, 0.5f}));
    Frames(5);
    // `to` is left at its default of one, so halfway from 0.5 is 0.75.
    EXPECT_LT(Vector3::Distance(popup->transform()->localScale(), {0.75f, 0.75f, 0.75f}), 1e-5f);
    // Deactivating the object disables its components, which ends the run like a stop. The earlier
    // scale of 3 does not come back.
    popup->SetActive(false);
    EXPECT_EQ(popup->transform()->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));

    // Not played on enable: the scale the element had.
    engine::GameObject* card = engine::GameObject::Create("Card");
    card->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    // Without play on enable, the scale of 2 is recorded before `Play` writes the start value of
    // zero.
    auto* grow = Add<ScaleProvider>(card, [](ScaleProvider& p) { p.settings.playOnEnable = false; });
    grow->Play();
    EXPECT_EQ(card->transform()->localScale(), Vector3::zero);
    Frames(10);
    EXPECT_EQ(card->transform()->localScale(), Vector3::one);
    grow->Stop();
    EXPECT_EQ(card->transform()->localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
}

TEST_F(ScaleProviderTest, DefaultsGrowFromNothingToFullSize)
{
    engine::GameObject* object = engine::GameObject::Create("Popup");
    object->SetActive(false);
    const auto* pop = object->AddComponent<ScaleProvider>();
    EXPECT_EQ(pop->from, Vector3::zero);
    EXPECT_EQ(pop->to, Vector3::one);
    EXPECT_EQ(pop->initialScale, Vector3::one);
}

} // namespace
