/*
 * Checks that wheel colliders alone carry a two-wheel body, both riding on the road and hanging in
 * the air. The rider script sets the horizontal speed in each physics step but passes the vertical
 * speed through, so height and falling are left to the springs and gravity.
 */
#include "engine/physics/wheel_collider.h"
#include "tests/engine/physics/race_bodies.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using namespace physics_testing;
using WheelsTest = lanesplit::testing::HeadlessTest;

TEST_F(WheelsTest, ATwoWheelBodyWithCodeSetSpeedHoldsTheRoad)
{
    MakeRoad();
    Bot bot = MakeBot(Vector3(0, 0.1f, 0));
    float lowest = 10.0f;
    float highest = -10.0f;
    int groundedSteps = 0;
    for (int i = 0; i < 250; ++i) {
        Frame();
        // The first 50 frames let the springs settle after the drop from 0.1; the other 200 must
        // all have both wheels on the ground.
        if (i >= 50) {
            const float y = bot.object->transform()->position().y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
            groundedSteps += bot.front->isGrounded() && bot.rear->isGrounded() ? 1 : 0;
        }
        if (i == 150) {
            bot.rider->sideways = 2.0f; // a lane change
        }
    }
    EXPECT_EQ(groundedSteps, 200);
    // Wheel centres sit 0.5 above the object; at rest each spring carries half the weight:
    // compression 0.5 x 0.2 + 200 x 9.81 / (2 x 35000), so the object rides at 0.35 + 0.2 - 0.128 - 0.5.
    EXPECT_NEAR(lowest, -0.078f, 0.01f);
    EXPECT_LT(highest - lowest, 0.02f) << "no bouncing";
    EXPECT_LT(std::fabs(bot.body->velocity().y), 0.05f);
    const Vector3 end = bot.object->transform()->position();
    EXPECT_NEAR(end.z, 250 * 0.02f * 20.0f, 0.5f);
    // About 99 frames remain after the lane change: 99 * 0.02 * 2 is close to 4.
    EXPECT_GT(end.x, 1.0f) << "the sideways speed set by code moves it across";
    EXPECT_NEAR(bot.front->up().y, 1.0f, 1e-4f) << "still upright";
    EXPECT_EQ(bot.front->down(), -bot.front->up());
}

// There is no road here, so the wheels have nothing to touch.
TEST_F(WheelsTest, AWheelOffTheGroundIsNotGrounded)
{
    Bot bot = MakeBot(Vector3(0, 5, 0));
    bot.rider->forward = 0.0f;
    Frame();
    EXPECT_FALSE(bot.front->isGrounded());
    EXPECT_LT(bot.body->velocity().y, 0.0f) << "it falls";
}

} // namespace
} // namespace engine
