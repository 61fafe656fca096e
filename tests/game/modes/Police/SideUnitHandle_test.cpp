#include "game/modes/Police/SideUnitHandle.h"

#include "tests/game/support/RideTest.h"

#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

namespace {

class SideUnitHandleTest : public lanesplit::testing::RideTest {
protected:
    static constexpr int32_t kLayer = 8;

    SideUnitHandleTest()
    {
        sensor = engine::GameObject::Create("Sensor")->AddComponent<SideUnitHandle>();
        sensor->layerTarget = 1 << kLayer;
    }
    // A box 0.2 wide and `length` long centred at (x, 1, z).
    engine::Transform* Box(float x, float z, float length, int32_t layer = kLayer)
    {
        engine::GameObject* object = engine::GameObject::Create("Unit");
        object->SetLayer(layer);
        object->transform()->SetPosition({x, 1.0f, z});
        object->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 1.0f, length});
        engine::Physics::SyncTransforms();
        return object->transform();
    }
    struct Side {
        bool left = false, right = false;
        engine::Transform* tfLeft = nullptr;
        engine::Transform* tfRight = nullptr;
    };
    Side Check(float distance) const
    {
        Side side;
        sensor->CheckHitSideUnit(distance, side.left, side.right, side.tfLeft, side.tfRight);
        return side;
    }

    SideUnitHandle* sensor = nullptr;
};

TEST_F(SideUnitHandleTest, OneRayOfASideIsEnoughAndTheFirstRaysObjectIsReported)
{
    // Only across the front ray (z +1), 0.1 beyond the ray start at x 0.2.
    engine::Transform* front = Box(0.4f, 1.0f, 0.5f);
    Side side = Check(0.25f);
    EXPECT_TRUE(side.right);
    EXPECT_FALSE(side.left);
    EXPECT_EQ(side.tfRight, front);
    EXPECT_EQ(side.tfLeft, nullptr);
    EXPECT_FALSE(Check(0.05f).right); // too short to reach it

    // Across the rear ray (z -1, the first one) too: the rear object is reported.
    engine::Transform* rear = Box(0.4f, -1.0f, 0.5f);
    EXPECT_EQ(Check(0.25f).tfRight, rear);

    // Other layers are not seen; both sides report their own objects.
    Box(-0.4f, 0.0f, 4.0f, kLayer + 1);
    EXPECT_FALSE(Check(0.25f).left);
    engine::Transform* left = Box(-0.4f, 0.0f, 4.0f);
    side = Check(0.25f);
    EXPECT_TRUE(side.left && side.right);
    EXPECT_EQ(side.tfLeft, left);
    EXPECT_EQ(side.tfRight, rear);
}

TEST_F(SideUnitHandleTest, RaysFollowTheWorldAxesWhateverTheBikesTurn)
{
    sensor->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    engine::Transform* unit = Box(0.4f, 0.0f, 4.0f);
    const Side side = Check(0.25f);
    EXPECT_TRUE(side.right);
    EXPECT_EQ(side.tfRight, unit);
}

TEST_F(SideUnitHandleTest, ForwardRaysReportEachHitSeparately)
{
    engine::Transform* ahead = Box(0.2f, 3.0f, 0.5f); // across the right forward ray only
    bool first = false, second = false;
    engine::Transform* tfFirst = nullptr;
    engine::Transform* tfSecond = nullptr;
    sensor->CheckHitForwardUnit(10.0f, first, second, tfFirst, tfSecond);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(tfFirst, ahead);
    EXPECT_EQ(tfSecond, nullptr);
    sensor->CheckHitForwardUnit(2.0f, first, second, tfFirst, tfSecond);
    EXPECT_FALSE(first);

    // A direction too short to normalise casts nothing.
    EXPECT_EQ(sensor->RayHit({0.2f, 1.0f, -1.0f}, 10.0f, {0.0f, 0.0f, 1e-6f}).collider, nullptr);
}

} // namespace
