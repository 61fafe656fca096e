/*
 * Checks that RestartIntervalVFX flips a target's active state on a timer, and what it does with
 * time stopped or without a target.
 */
#include "uikit/VFX/RestartIntervalVFX.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

namespace {

class RestartIntervalVFXTest : public lanesplit::testing::HeadlessTest { };

TEST_F(RestartIntervalVFXTest, SwitchesTheTargetOnAndOffEveryInterval)
{
    engine::GameObject* arrow = engine::GameObject::Create("Arrow");
    arrow->SetActive(false);
    // The effect sits on an object of its own, so it goes on running while the arrow is inactive.
    auto* blinker = engine::GameObject::Create("Blinker")->AddComponent<RestartIntervalVFX>();
    blinker->target = arrow;
    blinker->interval = 0.1f;

    // The clock must pass the interval: the sixth frame of 0.02 s.
    Frames(5);
    EXPECT_FALSE(arrow->activeSelf());
    Frame();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_TRUE(blinker->isActivated);
    // The clock restarts from zero and drops the excess, so the next switch again takes six
    // frames.
    EXPECT_EQ(blinker->clock, 0.0f);
    Frames(6);
    EXPECT_FALSE(arrow->activeSelf());

    engine::Time::SetTimeScale(0.0f);
    // Unpaused, 20 frames would switch three times and leave the arrow on.
    Frames(20);
    EXPECT_FALSE(arrow->activeSelf()) << "paused";

    blinker->target = nullptr;
    engine::Time::SetTimeScale(1.0f);
    Frames(6); // no target: only the flag follows
    EXPECT_TRUE(blinker->isActivated);
}

} // namespace
