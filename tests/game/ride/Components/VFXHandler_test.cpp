/*
 * Follows one pooled effect through two lives: it is spawned from a template, returns to the pool
 * when its life time is over, and is spawned again at half speed to show that the wait restarts
 * and runs on scaled time.
 */
#include "game/ride/Components/VFXHandler.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/Patterns/Pool/PoolManager.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/game/support/RideTest.h"
#include "tests/game/support/SoundModule.h"

#include <gtest/gtest.h>

namespace {

using lanesplit::testing::RideTest;

class VFXHandlerTest : public RideTest { };

TEST_F(VFXHandlerTest, ASpawnedCopyGoesBackToItsPoolAfterItsLifeTimeOfGameTimeEachTimeItIsEnabled)
{
    lanesplit::testing::StartSoundModule({});
    Zarvo::PoolManager* pool = Zarvo::Main::Pool();
    ASSERT_NE(pool, nullptr);
    engine::GameObject* holder = engine::GameObject::Create("Effects");
    engine::GameObject* spark = engine::GameObject::Create("Spark");
    // The template is inactive, so its own wait does not start; only the copy that the pool
    // enables is timed.
    spark->SetActive(false);
    spark->AddComponent<VFXHandler>()->lifeTime = 0.5f;

    engine::GameObject* copy = pool->Spawn("Spark", spark, holder->transform(), 1);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, spark);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FLOAT_EQ(copy->GetComponent<VFXHandler>()->lifeTime, 0.5f)
        << "the copy keeps the template's value";
    Frames(20); // 0.4 s
    EXPECT_TRUE(copy->activeSelf());
    // 26 frames of 0.02 s make 0.52 s, just past the life time.
    Frames(6);
    EXPECT_FALSE(copy->activeSelf()) << "back in the pool after 0.5 s";

    // Taken out again, it goes back again; the wait runs on game time.
    engine::Time::SetTimeScale(0.5f);
    // Getting the same copy back shows that it really was returned and not merely hidden. At half
    // speed 45 frames count as 0.45 s and 55 as 0.55 s, so the limit of 0.5 s falls between the
    // two checks.
    EXPECT_EQ(pool->Spawn("Spark", spark, holder->transform(), 1), copy);
    Frames(45); // 0.45 s of game time
    EXPECT_TRUE(copy->activeSelf());
    Frames(10);
    EXPECT_FALSE(copy->activeSelf());
}

} // namespace
