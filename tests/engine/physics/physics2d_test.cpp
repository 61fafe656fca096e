/*
 * Casts 2D colliders at other colliders and checks what the casts report, then checks the table of
 * layers that ignore each other in 2D. The cast tests place unit shapes with a shared helper, call
 * Cast on one of them and read a fixed-size hit buffer up to the returned count. No frame is run
 * in between, so a collider must be usable as soon as it is added, turned or disabled. The
 * expected distances follow from shapes that reach 0.5 from their centres.
 */
#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics2d.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <array>
#include <string>

namespace engine {
namespace {

// Position and layer are set before the collider is added, so it starts out in its final place.
// The object is reached again through the collider's gameObject().
template <typename T>
T* Make2D(const std::string& name, Vector2 position, int32_t layer = 0)
{
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(Vector3(position));
    object->SetLayer(layer);
    return object->AddComponent<T>();
}

using Physics2DTest = lanesplit::testing::HeadlessTest;

TEST_F(Physics2DTest, CastsMeetBoxesAndCirclesWhereTheShapesTouch)
{
    struct Case {
        const char* name;
        bool casterCircle;
        bool targetCircle;
        float distance; // travel until the shapes touch
        Vector2 point;
    };
    // Caster at the origin (unit box or circle of radius 0.5), target centred at x = 5 (unit
    // box or circle of radius 0.5): both reach 0.5 from their centres along x.
    for (const Case& c : {Case{"box-box", false, false, 4.0f, Vector2(4.5f, 0)},
             Case{"box-circle", false, true, 4.0f, Vector2(4.5f, 0)},
             Case{"circle-box", true, false, 4.0f, Vector2(4.5f, 0)},
             Case{"circle-circle", true, true, 4.0f, Vector2(4.5f, 0)}}) {
        Collider2D* caster = c.casterCircle
            ? static_cast<Collider2D*>(Make2D<CircleCollider2D>("Caster", {0, 0}))
            : Make2D<BoxCollider2D>("Caster", {0, 0});
        Collider2D* target = c.targetCircle
            ? static_cast<Collider2D*>(Make2D<CircleCollider2D>("Target", {5, 0}))
            : Make2D<BoxCollider2D>("Target", {5, 0});
        std::array<RaycastHit2D, 10> hits{};
        ASSERT_EQ(caster->Cast(Vector2::right, ContactFilter2D{}, hits, 10.0f), 1) << c.name;
        EXPECT_EQ(hits[0].collider, target) << c.name;
        EXPECT_NEAR(hits[0].distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(hits[0].fraction, c.distance / 10.0f, 1e-5f) << c.name;
        EXPECT_EQ(hits[0].normal, Vector2::left) << c.name;
        EXPECT_EQ(hits[0].point, c.point) << c.name;
        EXPECT_EQ(hits[0].centroid, Vector2(c.distance, 0)) << c.name;
        EXPECT_EQ(caster->Cast(Vector2::right, ContactFilter2D{}, hits, 3.9f), 0) << c.name << " short of it";
        // Each case needs an empty scene: a target left at x = 5 would be hit again by the next
        // caster and raise its count to 2.
        Object::DestroyImmediate(caster->gameObject());
        Object::DestroyImmediate(target->gameObject());
    }
}

TEST_F(Physics2DTest, ATurnedBoxIsCastAgainstItsCorner)
{
    auto* caster = Make2D<BoxCollider2D>("Caster", {0, 0});
    auto* diamond = Make2D<BoxCollider2D>("Diamond", {5, 0});
    diamond->transform()->SetEulerAngles(Vector3(0, 0, 45));
    std::array<RaycastHit2D, 10> hits{};
    // The direction has length 2, yet the distance comes back in world units. Turned by 45
    // degrees, the unit box reaches sqrt(0.5), about 0.707, towards the caster, so the gap is 5 -
    // 0.5 - 0.707 = 3.793.
    ASSERT_EQ(caster->Cast(Vector2(2, 0), ContactFilter2D{}, hits), 1);
    EXPECT_NEAR(hits[0].distance, 5.0f - 0.5f - std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 5.0f - std::sqrt(0.5f), 1e-4f) << "the diamond's corner";
    EXPECT_NEAR(hits[0].point.y, 0.0f, 1e-4f);
}

TEST_F(Physics2DTest, TheContactFilterSkipsLayersAndTriggersAndTheBufferKeepsTheNearest)
{
    auto* caster = Make2D<CircleCollider2D>("Caster", {0, 0}, 3);
    // The boxes stand at x = 30 down to 8, so the last one created is the nearest. With the
    // overlapped box, 13 shapes pass the filter for 10 places: the buffer must hold the overlapped
    // box, then Box11 down to Box3.
    for (int i = 0; i < 12; ++i) {
        Make2D<BoxCollider2D>("Box" + std::to_string(i), {30.0f - 2.0f * static_cast<float>(i), 0}, 8);
    }
    Make2D<BoxCollider2D>("Wall", {1.5f, 0}, 9);
    // It shares layer 8 with the boxes, so only its trigger flag can keep it out of the first
    // cast.
    auto* sensor = Make2D<CircleCollider2D>("Sensor", {2.5f, 0}, 8);
    sensor->SetIsTrigger(true);
    auto* overlapped = Make2D<BoxCollider2D>("Overlapped", {0.2f, 0.2f}, 8);

    ContactFilter2D filter;
    filter.SetLayerMask(1 << 8);
    std::array<RaycastHit2D, 10> hits{};
    ASSERT_EQ(caster->Cast(Vector2::right, filter, hits, 100.0f), 10);
    EXPECT_EQ(hits[0].collider, overlapped);
    // A shape that already overlaps the start counts as a hit at distance 0, with a normal
    // pointing against the cast.
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].normal, Vector2::left);
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "Box11")
        << "nearest first, triggers and layer 9 skipped";
    EXPECT_EQ(hits[9].collider->gameObject()->name(), "Box3");

    filter.useTriggers = true;
    filter.ClearLayerMask();
    // A reach of 3 stops short of Box11, which is 7.5 - 0.5 = 7 away. That leaves the overlapped
    // box at 0, the wall at 0.5 and the sensor at 1.5.
    ASSERT_EQ(caster->Cast(Vector2::right, filter, hits, 3.0f), 3);
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "Wall");
    EXPECT_EQ(hits[2].collider, sensor);

    caster->SetEnabled(false);
    EXPECT_EQ(caster->Cast(Vector2::right, filter, hits, 3.0f), 0);
}

TEST_F(Physics2DTest, The2DLayerMatrixIsItsOwn)
{
    // -1 has all 32 bits set: the layer collides with every layer.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8), -1);
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8), ~(1 << 9));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(9), ~(1 << 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9)) << "the 3D matrix is untouched";
    Physics2D::IgnoreLayerCollision(8, 9, false);
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8), -1);
    Physics2D::IgnoreLayerCollision(-1, 2);
    EXPECT_TRUE(log().Contains("between 0 and 31"));
}

} // namespace
} // namespace engine
