/*
 * Checks a manager that collects the tween providers on its object and below it, hands them its
 * settings and controls them as a group. The trees are mostly built under an inactive root, so
 * that activating it wakes the manager with its providers in place. The settings must arrive
 * before the providers' own enable step, which otherwise would play with the old ones. After that,
 * calls on the manager are passed on to the collected providers in order.
 */
#include "uikit/Animation/Provider/TweenProviderManager.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "tests/support/headless.h"
#include "uikit/Animation/Provider/EventProvider.h"
#include "uikit/Animation/Provider/ScaleProvider.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::tween::UpdateType;
using Plintra::ITweenProvider;
using Plintra::ScaleProvider;
using Plintra::TweenProviderManager;

class TweenProviderManagerTest : public lanesplit::testing::HeadlessTest {
protected:
    static GameObject* Child(GameObject* parent, const char* name)
    {
        GameObject* child = GameObject::Create(name);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    // A scale provider from 0 to 1 over 0.2 s (0.1 a frame).
    static ScaleProvider* AddScale(GameObject* object)
    {
        auto* scale = object->AddComponent<ScaleProvider>();
        scale->settings.duration = 0.2f;
        return scale;
    }
};

TEST_F(TweenProviderManagerTest, CreationHandsItsSettingsToTheProvidersBelowIt)
{
    // A screen template waking up: the manager comes first on its object.
    GameObject* root = GameObject::Create("Screen");
    // Inactive while the tree is built, so that the manager looks for providers only after they
    // have been added.
    root->SetActive(false);
    auto* manager = root->AddComponent<TweenProviderManager>();
    manager->playOnEnable = false;
    manager->setAutoKill = false;
    manager->updateType = UpdateType::Late;
    manager->useUnscaledTime = true;
    ScaleProvider* own = AddScale(root);
    GameObject* panel = Child(root, "Panel");
    ScaleProvider* below = AddScale(Child(panel, "Icon"));
    GameObject* hidden = Child(root, "Hidden");
    // Switched off on its own, so it stays inactive when the root is activated; the manager then
    // neither collects its provider nor changes its settings.
    hidden->SetActive(false);
    ScaleProvider* inactive = AddScale(hidden);
    root->SetActive(true);

    for (ScaleProvider* provider : {own, below}) {
        EXPECT_FALSE(provider->settings.playOnEnable);
        EXPECT_FALSE(provider->settings.setAutoKill);
        EXPECT_EQ(provider->settings.updateType, UpdateType::Late);
        EXPECT_TRUE(provider->settings.useUnscaledTime);
        // The manager starts nothing: the providers' enable hooks did not play.
        EXPECT_FALSE(provider->Tweener());
    }
    EXPECT_TRUE(inactive->settings.playOnEnable);
    // The provider on the manager's own object comes before the one deeper in the tree, and the
    // inactive one is left out.
    ASSERT_EQ(manager->providers.size(), 2u);
    EXPECT_EQ(manager->providers[0], own);
    EXPECT_EQ(manager->providers[1], below);
    EXPECT_EQ(manager->Providers(), (std::vector<ITweenProvider*>{own, below}));

    // Play, Preview, Rewind and Stop reach every one of them, in order.
    manager->Play();
    EXPECT_TRUE(own->IsPlaying());
    EXPECT_TRUE(below->IsPlaying());
    // 0.1 s of a 0.2 s tween from 0 to 1 gives a scale of 0.5 on both.
    manager->Preview(0.1f);
    EXPECT_EQ(own->transform()->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(below->transform()->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    manager->Rewind();
    EXPECT_EQ(below->transform()->localScale(), Vector3::zero);
    manager->Stop();
    EXPECT_FALSE(own->Tweener());
    EXPECT_FALSE(below->Tweener());
    EXPECT_FALSE(inactive->Tweener());
}

TEST_F(TweenProviderManagerTest, ProvidersBelowAManagerOnRealTimeRunWhileTheGameIsPaused)
{
    engine::Time::SetTimeScale(0.0f);
    GameObject* root = GameObject::Create("Popup");
    root->SetActive(false);
    // Added before the manager and left with its default settings, so any unscaled time it runs on
    // must come from the manager.
    ScaleProvider* unscaled = AddScale(Child(root, "Window"));
    auto* manager = root->AddComponent<TweenProviderManager>();
    manager->useUnscaledTime = true;
    // Outside the manager's tree, this one stays on scaled time and serves as the comparison: at
    // time scale 0 it does not leave its start.
    ScaleProvider* alone = AddScale(GameObject::Create("Elsewhere"));
    root->SetActive(true);

    Frames(5);
    EXPECT_EQ(unscaled->transform()->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(alone->transform()->localScale(), Vector3::zero);
    // The scale is engine-wide state and is put back to normal at the end.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TweenProviderManagerTest, TotalDurationAddsThePositiveDurationsAndLogsIt)
{
    GameObject* root = GameObject::Create("Sequence");
    auto* manager = root->AddComponent<TweenProviderManager>();
    // Only 0.5 and 2.0 count, giving 2.5. Zero and -1 are not positive, and NaN fails every
    // comparison; adding it would turn the whole sum into NaN.
    for (float duration : {0.5f, 0.0f, -1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        auto* step = Child(root, "Step")->AddComponent<Plintra::EventProvider>();
        // These steps join after the manager was created, so the total must be worked out from the
        // providers present at the call, not from a list made earlier.
        step->settings.duration = duration;
    }
    EXPECT_EQ(manager->GetTotalDuration(), 2.5f);
    EXPECT_EQ(log().lines(engine::LogType::Log), (std::vector<std::string>{"TotalDuration: 2.5"}));

    GameObject* empty = GameObject::Create("Empty");
    // Without providers the sum is 0, and that is logged as well.
    EXPECT_EQ(empty->AddComponent<TweenProviderManager>()->GetTotalDuration(), 0.0f);
    EXPECT_TRUE(log().Contains("TotalDuration: 0"));
}

} // namespace
