/*
 * Spins one object per case about an axis chosen by number and compares the result with a turn
 * worked out by hand, covering the three axes, the direction and a number that selects no axis.
 */
#include "game/ride/Components/Rotator.h"

#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "tests/game/support/RideTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using lanesplit::testing::RideTest;

class RotatorTest : public RideTest { };

TEST_F(RotatorTest, TurnsAboutItsOwnChosenAxisAtSpeedPerSecondBackwardsWhenInverted)
{
    struct Case {
        // 0, 1 and 2 select the object's right, up and forward axes; 3 selects none, so the object
        // must keep its start rotation even though it is inverted.
        int asix;
        bool invert;
        engine::Vector3 axis; // zero: no turn
    };
    const std::vector<Case> cases{
        {0, true, engine::Vector3::right},
        {1, true, engine::Vector3::up},
        {2, false, engine::Vector3::forward},
        {3, true, engine::Vector3::zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asix);
        engine::GameObject* object = engine::GameObject::Create("Spinner");
        // Tilted first, so the turn about its own axis differs from the world's.
        const engine::Quaternion start = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
        // A yaw of 90 degrees moves the object's right and forward axes off the world's but leaves
        // up in place, so cases 0 and 2 are the ones that tell a local turn from a world one.
        object->transform()->SetRotation(start);
        Rotator* rotator = object->AddComponent<Rotator>();
        EXPECT_FLOAT_EQ(rotator->speed, 100.0f);
        EXPECT_TRUE(rotator->isInvert);
        rotator->asix = static_cast<Asix>(c.asix);
        rotator->isInvert = c.invert;
        Frames(10); // 0.2 s: 20 degrees
        const engine::Quaternion expected = c.axis == engine::Vector3::zero
            ? start
            : start * engine::Quaternion::AngleAxis(c.invert ? -20.0f : 20.0f, c.axis);
        EXPECT_LT(engine::Quaternion::Angle(object->transform()->rotation(), expected), 0.05f);
        engine::Object::DestroyImmediate(object);
    }
}

} // namespace
