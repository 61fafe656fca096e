/*
 * Checks that a car's front lights keep their own state through a frame and change together when
 * switched, with a destroyed light left in the list.
 */
#include "game/ride/Weather/CarLights.h"

#include "engine/core/game_object.h"
#include "engine/graphics/light.h"
#include "tests/game/support/RideTest.h"

#include <gtest/gtest.h>

namespace {

using CarLightsTest = lanesplit::testing::RideTest;

TEST_F(CarLightsTest, CarLightsKeepTheirStateUntilSwitchedAndSkipDestroyedLights)
{
    auto* lights = engine::GameObject::Create("Bot")->AddComponent<CarLights>();
    auto* left = engine::GameObject::Create("Left")->AddComponent<engine::Light>();
    auto* right = engine::GameObject::Create("Right")->AddComponent<engine::Light>();
    auto* gone = engine::GameObject::Create("Gone")->AddComponent<engine::Light>();
    // Left starts on and right off, so a frame that forced either state would show.
    right->SetEnabled(false);
    lights->frontLights = {left, gone, right};
    // Destroyed after being listed, leaving a dead entry between two live ones; right must still
    // be reached.
    engine::Object::DestroyImmediate(gone->gameObject());
    Frame();
    EXPECT_TRUE(left->enabled());
    EXPECT_FALSE(right->enabled());
    lights->SwitchLightState(true);
    EXPECT_TRUE(left->enabled());
    EXPECT_TRUE(right->enabled());
    lights->SwitchLightState(false);
    EXPECT_FALSE(left->enabled());
    EXPECT_FALSE(right->enabled());
}

} // namespace
