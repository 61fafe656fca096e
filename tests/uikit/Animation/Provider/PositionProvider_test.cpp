/*
 * Checks that a position provider moves an item in local or world space under an offset parent.
 * The same from and to values are run in both spaces, and world positions are compared with an
 * offset that accounts for the parent. Disabling the provider restores the item's local position
 * in both cases.
 */
#include "uikit/Animation/Provider/PositionProvider.h"

#include "engine/core/transform.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using Plintra::PositionProvider;

class PositionProviderTest : public lanesplit::testing::ProviderTest { };

TEST_F(PositionProviderTest, MovesLocallyOrInTheWorldAndPutsTheLocalPositionBack)
{
    engine::GameObject* parent = engine::GameObject::Create("Panel");
    parent->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    for (bool isLocal : {true, false}) {
        SCOPED_TRACE(isLocal ? "local" : "world");
        engine::GameObject* item = engine::GameObject::Create("Item");
        item->transform()->SetParent(parent->transform(), false);
        // Neither the start nor the end of the move, so finding it again shows it was restored.
        item->transform()->SetLocalPosition({1.0f, 1.0f, 0.0f});
        auto* move = Add<PositionProvider>(item, [isLocal](PositionProvider& p) {
            p.isLocal = isLocal;
            p.from = {0.0f, 0.0f, 0.0f};
            p.to = {10.0f, 0.0f, 0.0f};
        });
        engine::Transform* t = item->transform();
        // With the parent at x = 100, the local run goes from 100 to 110 in the world and the
        // world run from 0 to 10. Halfway they stand at 105 and 5.
        const Vector3 offset = isLocal ? parent->transform()->position() : Vector3::zero;
        EXPECT_EQ(t->position(), offset);
        Frames(5);
        EXPECT_LT(Vector3::Distance(t->position(), offset + Vector3{5.0f, 0.0f, 0.0f}), 1e-4f);
        move->SetEnabled(false);
        EXPECT_EQ(t->localPosition(), (Vector3{1.0f, 1.0f, 0.0f}));
    }
}

TEST_F(PositionProviderTest, DefaultsAreThoseTemplatesStartFrom)
{
    engine::GameObject* object = engine::GameObject::Create("Item");
    // Inactive before the component is added, so that enabling cannot touch the fields.
    object->SetActive(false);
    const auto* move = object->AddComponent<PositionProvider>();
    EXPECT_TRUE(move->isLocal);
    EXPECT_FALSE(move->isResetToFrom);
    EXPECT_EQ(move->from, Vector3::zero);
    EXPECT_EQ(move->to, Vector3::zero);
}

} // namespace
