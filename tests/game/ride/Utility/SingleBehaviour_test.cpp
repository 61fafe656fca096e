/*
 * Exercises the lookup behind SingleBehaviour with AudioManager as the sample type. Instance()
 * returns a manager already in the scene or makes one on demand, while IsDestroyed() reports that
 * none is held. Counting live managers after the calls shows whether a lookup made an extra one.
 */
#include "game/ride/Utility/SingleBehaviour.h"

#include "game/ride/Audio/AudioManager.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "tests/game/support/RideTest.h"

#include <gtest/gtest.h>

namespace {

using lanesplit::testing::RideTest;

class SingleBehaviourTest : public RideTest {
protected:
    // Passing true counts managers on inactive objects too, which the hidden-instance test needs
    // to reach 2.
    static size_t LiveManagers() { return engine::Object::FindObjectsOfType<AudioManager>(true).size(); }
};

TEST_F(SingleBehaviourTest, APlacedInstanceIsFoundAndNoneIsMade)
{
    engine::GameObject* placed = engine::GameObject::Create("Sounds");
    auto* manager = placed->AddComponent<AudioManager>();
    EXPECT_EQ(SingleBehaviour<AudioManager>::Instance(), manager);
    EXPECT_EQ(LiveManagers(), 1u);
    EXPECT_EQ(placed->name(), "Sounds");
}

TEST_F(SingleBehaviourTest, WithNoneOneIsMadeNamedAfterItsTypeAndKept)
{
    EXPECT_TRUE(SingleBehaviour<AudioManager>::IsDestroyed());
    AudioManager* made = SingleBehaviour<AudioManager>::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(SingleBehaviour<AudioManager>::IsDestroyed());
    EXPECT_EQ(made->gameObject()->name(), "AudioManager");
    EXPECT_EQ(SingleBehaviour<AudioManager>::Instance(), made);
    EXPECT_EQ(LiveManagers(), 1u);

    // Destroyed at once, so the next line sees the loss without a frame in between.
    engine::Object::DestroyImmediate(made->gameObject());
    EXPECT_TRUE(SingleBehaviour<AudioManager>::IsDestroyed());
    AudioManager* again = SingleBehaviour<AudioManager>::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(LiveManagers(), 1u);
}

TEST_F(SingleBehaviourTest, AnInactiveInstanceIsNotSearched)
{
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* inactive = hidden->AddComponent<AudioManager>();
    // The search passes over the hidden manager, so a second, active one is made.
    AudioManager* found = SingleBehaviour<AudioManager>::Instance();
    EXPECT_NE(found, inactive);
    EXPECT_TRUE(found->gameObject()->activeInHierarchy());
    EXPECT_EQ(LiveManagers(), 2u);
}

} // namespace
