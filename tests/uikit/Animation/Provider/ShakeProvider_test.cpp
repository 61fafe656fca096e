#include "uikit/Animation/Provider/ShakeProvider.h"

#include "engine/core/transform.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"
#include "uikit/Animation/Provider/PositionProvider.h"
#include "uikit/Animation/Provider/ScaleProvider.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Vector3;
using Plintra::ShakeProvider;
using Plintra::TypeShake;

class ShakeProviderTest : public lanesplit::testing::ProviderTest { };

TEST_F(ShakeProviderTest, ShakesAndDiesDownWhereItStarted)
{
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    icon->transform()->SetLocalPosition({4.0f, 0.0f, 0.0f});
    auto* shake = Add<ShakeProvider>(icon, [](ShakeProvider& p) { p.strength = {5.0f, 5.0f, 0.0f}; });
    EXPECT_EQ(shake->originalPosition, (Vector3{4.0f, 0.0f, 0.0f}));
    float furthest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Frame();
        furthest
            = std::max(furthest, Vector3::Distance(icon->transform()->localPosition(), {4.0f, 0.0f, 0.0f}));
    }
    EXPECT_GT(furthest, 0.1f);
    EXPECT_LT(Vector3::Distance(icon->transform()->localPosition(), {4.0f, 0.0f, 0.0f}), 1e-4f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(shake->GetStartValue().IsNull());
}

TEST_F(ShakeProviderTest, AfterASiblingAnimationItReturnsToWhereThatEnds)
{
    // A scale provider on the same element: the shake restores its `to`, not the scale it found.
    engine::GameObject* badge = engine::GameObject::Create("Badge");
    badge->SetActive(false);
    auto* scale = Add<Plintra::ScaleProvider>(badge, [](Plintra::ScaleProvider& p) {
        p.settings.playOnEnable = false;
        p.to = {1.5f, 1.5f, 1.5f};
    });
    auto* shake = Add<ShakeProvider>(badge, [](ShakeProvider& p) {
        p.typeShake = TypeShake::Scale;
        p.settings.playOnEnable = false;
    });
    badge->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    badge->SetActive(true);
    EXPECT_EQ(shake->scaleProvider, scale);
    shake->Play();
    Frames(3);
    shake->SetEnabled(false);
    EXPECT_EQ(badge->transform()->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));

    // Without one, the value the root had.
    engine::GameObject* gem = engine::GameObject::Create("Gem");
    gem->transform()->SetLocalEulerAngles({0.0f, 0.0f, 15.0f});
    auto* wobble = Add<ShakeProvider>(gem, [](ShakeProvider& p) {
        p.typeShake = TypeShake::Rotation;
        p.strength = {0.0f, 0.0f, 30.0f};
    });
    EXPECT_EQ(wobble->positionProvider, nullptr);
    Frames(3);
    wobble->Stop();
    EXPECT_LT(Vector3::Distance(gem->transform()->localEulerAngles(), {0.0f, 0.0f, 15.0f}), 1e-3f);
}

} // namespace
