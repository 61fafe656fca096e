/*
 * Follows a CanvasGroup's alpha through fades that are played, replayed, deactivated and stopped.
 * Play records the alpha it finds in initialAlpha, and stopping the provider or deactivating its
 * object writes that value back.
 */
#include "uikit/Animation/Provider/CanvasGroupProvider.h"

#include "engine/ui/canvas_group.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"

#include <gtest/gtest.h>

namespace {

using Plintra::CanvasGroupProvider;

class CanvasGroupProviderTest : public lanesplit::testing::ProviderTest { };

TEST_F(CanvasGroupProviderTest, FadesACanvasGroupItAddsOnceAndPutsTheAlphaBack)
{
    auto* fade = Add<CanvasGroupProvider>([](CanvasGroupProvider& p) {
        p.from = 0.2f;
        p.to = 1.0f;
    });
    auto* group = fade->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(fade->canvasGroup, group);
    EXPECT_EQ(fade->initialAlpha, 1.0f); // a new group's alpha
    EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
    Frames(5);
    // Half of the ten frames have run: 0.2 + (1.0 - 0.2) * 0.5 = 0.6.
    EXPECT_NEAR(group->alpha(), 0.6f, 1e-5f);
    EXPECT_EQ(fade->GetStartValue(), engine::Boxed(0.2f));
    EXPECT_EQ(fade->GetEndValue(), engine::Boxed(1.0f));

    // Played again: the same group, the alpha in mid-fade recorded.
    fade->Play();
    EXPECT_EQ(fade->gameObject()->GetComponents<engine::CanvasGroup>().size(), 1u);
    EXPECT_NEAR(fade->initialAlpha, 0.6f, 1e-5f);
    fade->gameObject()->SetActive(false);
    // The alpha put back is the 0.6 recorded by the second play, not the new group's 1.0.
    EXPECT_NEAR(group->alpha(), 0.6f, 1e-5f);
    // Ten frames would have finished the fade, so a count of zero shows that deactivating ended it
    // without completion.
    Frames(10);
    EXPECT_EQ(completed, 0);
}

TEST_F(CanvasGroupProviderTest, AGroupOfItsOwnIsReusedAndLeftAloneUntilItPlays)
{
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.3f);
    auto* fade
        = Add<CanvasGroupProvider>(panel, [](CanvasGroupProvider& p) { p.settings.playOnEnable = false; });
    // Nothing has played yet, so there is no recorded alpha to restore, and disabling must leave
    // the panel's 0.3 as it is.
    fade->SetEnabled(false);
    EXPECT_FLOAT_EQ(group->alpha(), 0.3f);

    fade->SetEnabled(true);
    fade->Play();
    EXPECT_EQ(fade->canvasGroup, group);
    Frames(10);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(completed, 1);
    // Stop restores the 0.3 recorded at Play even though the fade has already completed and left
    // the alpha at 1.0.
    fade->Stop();
    EXPECT_FLOAT_EQ(group->alpha(), 0.3f);
}

TEST_F(CanvasGroupProviderTest, DefaultsFadeFromZeroToOne)
{
    engine::GameObject* object = engine::GameObject::Create("Panel");
    object->SetActive(false);
    const auto* fade = object->AddComponent<CanvasGroupProvider>();
    EXPECT_EQ(fade->from, 0.0f);
    EXPECT_EQ(fade->to, 1.0f);
}

} // namespace
