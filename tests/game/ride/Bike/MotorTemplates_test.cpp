/*
 * Registers two bike templates, loads one back by its resource path and rides an instance of it,
 * so that the sizes, the headlight link and the gear changes are all checked on a copy and not on
 * the template.
 */
#include "game/ride/Bike/MotorTemplates.h"

#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Data/ControllerStates.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/io/resources.h"
#include "tests/game/ride/Bike/MotorMoverFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using lanesplit::testing::MotorMoverTest;

using MotorTemplatesTest = MotorMoverTest;

TEST_F(MotorTemplatesTest, ARegisteredTemplateRidesThroughTheGearsWithItsAuthoredSizes)
{
    MotorTemplates::Register({"Moto1", "Moto2"});
    auto* prefab = engine::Resources::Load<engine::GameObject>("_Bikes/Ingame/Moto2");
    ASSERT_NE(prefab, nullptr);
    ControllerStates::throttleType = ThrottleType::Auto;
    engine::GameObject* made = engine::Object::Instantiate(prefab);
    EXPECT_EQ(made->tag(), "Motor");
    bike = made->GetComponent<MotorMover>();
    ASSERT_NE(bike, nullptr);
    race->motorMover = bike;
    EXPECT_FLOAT_EQ(bike->halfWidth, 0.45f);
    EXPECT_FLOAT_EQ(bike->quarterWidth, 0.225f);
    EXPECT_FLOAT_EQ(bike->frontLength, 1.2f);
    ASSERT_TRUE(bike->spotLight);
    EXPECT_NE(bike->spotLight.get(), prefab) << "the copy's own headlight";
    // The predicate given to RunUntil also samples the gear each time it is asked, so the peak is
    // kept even if the bike ends in a lower one. Starting from 2 cannot satisfy the later check
    // for 5 by itself.
    int32_t highest = 2;
    RunUntil(
        [&] {
            highest = std::max(highest, bike->curGear);
            return Kmh() >= 128.9f;
        },
        120.0f);
    EXPECT_GE(highest, 5);
    EXPECT_TRUE(bike->leftHandMesh);
    EXPECT_FALSE(log().Contains("leftHandMesh is null."));
}

} // namespace
