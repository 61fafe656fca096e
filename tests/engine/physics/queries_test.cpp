/*
 * Checks rays and sphere casts against a 3D scene: which colliders they find, in what order, and
 * with what distance, point and normal. Most tests line up box cars along z and query from near
 * the origin, so the expected distance is the car's z minus its half length of 2.5. Colliders can
 * be queried as soon as they are added, but later transform changes become visible only after a
 * step or an explicit sync. Layer masks, the trigger option and the maximum distance each narrow
 * the result.
 */
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <array>
#include <string>
#include <vector>

namespace engine {
namespace {

// These are layer numbers, not masks; a query needs 1 << kTraffic.
constexpr int32_t kTraffic = 8;
constexpr int32_t kScenery = 9;

// Kinematic, so the car does not fall when a test runs a frame. Its near face lies 2.5 in front of
// its position: a car at z = 10 is hit at 7.5.
BoxCollider* AddCar(const std::string& name, Vector3 position, int32_t layer = kTraffic)
{
    GameObject* car = GameObject::Create(name);
    car->transform()->SetPosition(position);
    car->SetLayer(layer);
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* box = car->AddComponent<BoxCollider>();
    box->SetSize(Vector3(2, 1.5f, 5));
    return box;
}

// Keeps the order of the hits, so comparing with ElementsAre checks the sorting too.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits)
{
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) {
        names.push_back(hit.collider->gameObject()->name());
    }
    return names;
}

using QueriesTest = lanesplit::testing::HeadlessTest;

TEST_F(QueriesTest, RaycastsHonourTheMaskAndRaycastAllIsSortedByDistance)
{
    // Created far to near so that creation order is not distance order.
    AddCar("Far", Vector3(0, 0.75f, 40));
    AddCar("Middle", Vector3(0, 0.75f, 25));
    BoxCollider* near = AddCar("Near", Vector3(0, 0.75f, 10));
    AddCar("Wall", Vector3(0, 0.75f, 5), kScenery);
    AddCar("Aside", Vector3(4, 0.75f, 15));

    const Vector3 origin(0, 0.75f, 0);
    RaycastHit hit;
    // The direction has length 3, but the hit distance is still 7.5 world units. The wall at z = 5
    // is nearer and only the mask keeps it out.
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward * 3.0f, hit, 100.0f, 1 << kTraffic));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.rigidbody, near->attachedRigidbody());
    EXPECT_EQ(hit.transform(), near->transform());
    EXPECT_FLOAT_EQ(hit.distance, 7.5f);
    EXPECT_EQ(hit.point, Vector3(0, 0.75f, 7.5f));
    EXPECT_EQ(hit.normal, Vector3::back);

    EXPECT_THAT(Names(Physics::RaycastAll(origin, Vector3::forward, 100.0f, 1 << kTraffic)),
        ::testing::ElementsAre("Near", "Middle", "Far"));
    EXPECT_THAT(Names(Physics::RaycastAll(origin, Vector3::forward)),
        ::testing::ElementsAre("Wall", "Near", "Middle", "Far"));
    // The near face of Middle is at 25 - 2.5 = 22.5, beyond the limit of 20.
    EXPECT_THAT(
        Names(Physics::RaycastAll(origin, Vector3::forward, 20.0f)), ::testing::ElementsAre("Wall", "Near"));
    EXPECT_TRUE(Physics::RaycastAll(origin, Vector3::forward, 100.0f, 1 << 3).empty());

    std::array<RaycastHit, 2> buffer{};
    // Four cars lie on the ray, but the buffer has room for two. The count is what was stored, and
    // the second entry is Near, behind the wall.
    EXPECT_EQ(Physics::RaycastNonAlloc(origin, Vector3::forward, buffer), 2);
    EXPECT_EQ(buffer[1].collider, near);

    EXPECT_FALSE(Physics::Raycast(origin, Vector3::zero, hit)) << "no direction, no hit";
    EXPECT_FALSE(Physics::Raycast(origin, Vector3::back, hit));
}

// The sensor stands in front of the solid car, so the first hit tells whether triggers count. The
// Ignore and Collide cases set the global switch to the opposite, which proves that an explicit
// option overrides it.
TEST_F(QueriesTest, TheTriggerOptionDecidesWhetherTriggersAreHit)
{
    BoxCollider* sensor = AddCar("Sensor", Vector3(0, 0.75f, 10));
    sensor->SetIsTrigger(true);
    BoxCollider* solid = AddCar("Solid", Vector3(0, 0.75f, 20));
    const Vector3 origin(0, 0.75f, 0);
    RaycastHit hit;

    struct Case {
        QueryTriggerInteraction option;
        bool global;
        BoxCollider* expected;
    };
    for (const Case& c : {Case{QueryTriggerInteraction::UseGlobal, true, sensor},
             Case{QueryTriggerInteraction::UseGlobal, false, solid},
             Case{QueryTriggerInteraction::Ignore, true, solid},
             Case{QueryTriggerInteraction::Collide, false, sensor}}) {
        Physics::SetQueriesHitTriggers(c.global);
        ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward, hit, 100.0f, Physics::AllLayers, c.option));
        EXPECT_EQ(hit.collider, c.expected) << static_cast<int>(c.option) << " global " << c.global;
    }
}

TEST_F(QueriesTest, ARayStartingInsideAColliderDoesNotHitIt)
{
    GameObject* bike = GameObject::Create("Bike");
    // Direction 2 lays the capsule along z, where it reaches from -1 to 1. The first ray starts
    // inside it and must pass out to the car; the last one comes from z = 5 and meets its end
    // after 4.
    bike->AddComponent<CapsuleCollider>()->SetDirection(2);
    BoxCollider* car = AddCar("Car", Vector3(0, 0, 10));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, car);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 30), Vector3::back, hit));
    EXPECT_EQ(hit.collider, car);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 5), Vector3::back, hit));
    EXPECT_EQ(hit.collider->gameObject(), bike) << "from outside, the bike's capsule is hit";
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
}

TEST_F(QueriesTest, ASphereCastFindsTheNearestCarAheadInItsPath)
{
    // The bike's own collider overlaps the start; cars in other lanes and behind are not in the path.
    GameObject* bike = GameObject::Create("Bike");
    bike->transform()->SetPosition(Vector3(0.4f, 0.5f, 0));
    bike->AddComponent<BoxCollider>();
    AddCar("Ahead far", Vector3(0, 0.75f, 60));
    BoxCollider* ahead = AddCar("Ahead", Vector3(0.8f, 0.75f, 30));
    AddCar("Other lane", Vector3(3.5f, 0.75f, 12));
    AddCar("Behind", Vector3(0, 0.75f, -10));

    const Vector3 origin(0.4f, 0.5f, 0);
    RaycastHit hit;
    // The sphere sweeps x from 0.1 to 0.7. Ahead covers -0.2 to 1.8 and is met, while the car in
    // the other lane starts at 2.5. The single cast skips the bike it starts in.
    ASSERT_TRUE(Physics::SphereCast(origin, 0.3f, Vector3::forward, hit, 100.0f));
    EXPECT_EQ(hit.collider, ahead);
    EXPECT_NEAR(hit.distance, 30.0f - 2.5f - 0.3f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 27.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // Unlike the single cast, this one does list the bike, as a hit with distance 0, a zero point
    // and a normal against the cast. Callers must not take that point for a real contact.
    const std::vector<RaycastHit> all = Physics::SphereCastAll(origin, 0.3f, Vector3::forward, 100.0f);
    EXPECT_THAT(Names(all), ::testing::ElementsAre("Bike", "Ahead", "Ahead far"));
    EXPECT_EQ(all[0].distance, 0.0f);
    EXPECT_EQ(all[0].point, Vector3::zero);
    EXPECT_EQ(all[0].normal, Vector3::back);
    EXPECT_THAT(Names(Physics::SphereCastAll(origin, 0.3f, Vector3::forward, 100.0f, 1 << kTraffic)),
        ::testing::ElementsAre("Ahead", "Ahead far"));
    // Ahead is first touched at 27.2, so a cast of 20 finds nothing.
    EXPECT_FALSE(Physics::SphereCast(origin, 0.3f, Vector3::forward, hit, 20.0f, 1 << kTraffic));
}

TEST_F(QueriesTest, QueriesSeeTheLastStepUntilTransformsAreSynced)
{
    BoxCollider* car = AddCar("Car", Vector3(0, 0, 10));
    RaycastHit hit;
    Frame();
    // Moving the transform alone does not move the shape that queries see: the ray still reports
    // 10 - 2.5 until SyncTransforms makes it 20 - 2.5.
    car->transform()->SetPosition(Vector3(0, 0, 20));
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_FLOAT_EQ(hit.distance, 7.5f);
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_FLOAT_EQ(hit.distance, 17.5f);
    // Disabling, unlike moving, takes effect for queries without a sync.
    car->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
}

TEST_F(QueriesTest, ShapesFollowTheirObjectsScaleAndRotation)
{
    GameObject* post = GameObject::Create("Post");
    post->transform()->SetPosition(Vector3(0, 0, 10));
    post->transform()->SetLocalScale(Vector3(2, 2, 2));
    post->transform()->SetEulerAngles(Vector3(90, 0, 0)); // the capsule's axis now lies along z
    auto* capsule = post->AddComponent<CapsuleCollider>();
    // The centre is in local space: scaled by 2 it becomes 1 along the object's y axis, which now
    // points along z, so the capsule sits at z = 11.
    capsule->SetCenter(Vector3(0, 0.5f, 0));
    Frame();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    // Height 2 × 2 along z around z = 11: the near end at 9.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    const Bounds b = capsule->bounds();
    EXPECT_EQ(b.center, Vector3(0, 0, 11));
    EXPECT_EQ(b.extents, Vector3(1, 1, 2));

    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition(Vector3(5, 0, 0));
    ball->transform()->SetLocalScale(Vector3(1, 3, 1));
    // A sphere cannot stretch, so the largest scale axis sets its radius: 0.5 * 3 = 1.5 on each
    // axis.
    EXPECT_EQ(ball->AddComponent<SphereCollider>()->bounds().extents, Vector3(1.5f, 1.5f, 1.5f));
}

} // namespace
} // namespace engine
