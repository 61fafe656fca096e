/*
 * Checks the side flags of a police trigger against real physics contacts, moving boxes in and out
 * of it and stepping frames so that enter and exit events arrive before each check.
 */
#include "game/modes/Police/TriggerSideMoto.h"

#include "tests/game/support/RideTest.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

namespace {

using TriggerSideMotoTest = lanesplit::testing::RideTest;

TEST_F(TriggerSideMotoTest, TheTaggedBikeSetsTheSideItIsOnAndClearsItWhenItLeaves)
{
    engine::GameObject* police = engine::GameObject::Create("Police");
    police->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    // The police object carries the only rigidbody here, which the trigger needs to get events
    // from plain colliders.
    police->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    police->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    // The box reaches from -1 to 1 in x and z, so x 0.6 is inside and z 30 far outside.
    police->GetComponent<engine::BoxCollider>()->SetSize({2.0f, 1.0f, 2.0f});
    auto* trigger = police->AddComponent<TriggerSideMoto>();

    engine::GameObject* other = engine::GameObject::Create("Car");
    other->transform()->SetPosition({0.5f, 0.0f, 0.0f});
    other->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1.0f, 1.0f});
    Frames(3);
    EXPECT_FALSE(trigger->IsRightBlock()); // not the tagged bike

    engine::GameObject* bike = engine::GameObject::Create("Motor");
    bike->SetTag("Motor");
    bike->transform()->SetPosition({0.6f, 0.0f, 30.0f});
    bike->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1.0f, 1.0f});
    Frames(2);
    EXPECT_FALSE(trigger->IsRightBlock());
    bike->transform()->SetPosition({0.6f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(trigger->IsRightBlock());
    EXPECT_FALSE(trigger->IsLeftBlock());

    // Crossing to the left inside the trigger sets the left flag too; leaving there clears only it.
    bike->transform()->SetPosition({-0.6f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(trigger->IsLeftBlock());
    bike->transform()->SetPosition({-0.6f, 0.0f, 30.0f});
    Frames(2);
    EXPECT_FALSE(trigger->IsLeftBlock());
    // The right flag stays set because the bike never left on that side: an exit clears the flag
    // of the side where the bike is at that moment.
    EXPECT_TRUE(trigger->IsRightBlock());
}

} // namespace
