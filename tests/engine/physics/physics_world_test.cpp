#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/race_bodies.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

using namespace physics_testing;
using PhysicsWorldTest = lanesplit::testing::HeadlessTest;

TEST_F(PhysicsWorldTest, AKickedCarFliesUnderGravityAndComesToRestOnTheRoad)
{
    MakeRoad();
    Car car = MakeCar(Vector3(0, 0, 20));
    Frames(5);
    ASSERT_EQ(car.object->transform()->position(), Vector3(0, 0, 20)) << "kinematic: it stays put";

    Kick(car, 40.0f, true);
    EXPECT_FLOAT_EQ(car.body->angularVelocity().magnitude(), 7.0f) << "held to the angular limit";
    float highest = 0.0f;
    float leastUpright = 1.0f;
    for (int i = 0; i < 500; ++i) {
        Frame();
        highest = std::max(highest, car.collider->bounds().center.y);
        leastUpright = std::min(leastUpright, car.object->transform()->up().y);
    }
    const Vector3 end = car.object->transform()->position();
    EXPECT_GT(highest, 1.0f) << "the spin threw it up onto its side (its centre rests at 0.75)";
    EXPECT_LT(leastUpright, 0.9f);
    EXPECT_GT(end.z, 30.0f) << "thrown forward";
    EXPECT_LT(end.x, 0.0f) << "a left kick turns it left";
    EXPECT_LT(car.body->velocity().magnitude(), 0.01f);
    EXPECT_LT(car.body->angularVelocity().magnitude(), 0.01f);
    EXPECT_NEAR(car.collider->bounds().min().y, 0.0f, 0.05f) << "resting on the road's top";
}

TEST_F(PhysicsWorldTest, ForceModesScaleByStepAndMassAsNamed)
{
    struct Case {
        ForceMode mode;
        float expected; // velocity after one step of a force of 10 on a body of mass 2
    };
    for (const Case& c :
        {Case{ForceMode::Force, 10.0f / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 10.0f * 0.02f},
            Case{ForceMode::Impulse, 10.0f / 2.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        GameObject* object = GameObject::Create("Puck");
        auto* body = object->AddComponent<Rigidbody>();
        object->AddComponent<SphereCollider>();
        body->SetMass(2.0f);
        body->SetUseGravity(false);
        body->AddForce(Vector3(10, 0, 0), c.mode);
        Frame();
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        Frame();
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << "a continuous force lasts one step";
        Object::DestroyImmediate(object);
    }
}

TEST_F(PhysicsWorldTest, AForceOffTheCentreOfMassAlsoTurnsTheBody)
{
    GameObject* object = GameObject::Create("Head");
    auto* body = object->AddComponent<Rigidbody>();
    object->AddComponent<SphereCollider>();
    body->SetUseGravity(false);
    body->SetMaxAngularVelocity(100.0f);
    body->AddForceAtPosition(Vector3(0, 0, 1), Vector3(1, 0, 0), ForceMode::VelocityChange);
    EXPECT_EQ(body->velocity(), Vector3(0, 0, 1));
    EXPECT_EQ(body->angularVelocity(), Vector3(0, -1, 0)) << "(1, 0, 0) x (0, 0, 1)";
}

TEST_F(PhysicsWorldTest, DragGravityAndTheCentreOfMassAreSettings)
{
    GameObject* object = GameObject::Create("Drifter");
    auto* body = object->AddComponent<Rigidbody>();
    object->AddComponent<BoxCollider>()->SetCenter(Vector3(0, 1, 0));
    EXPECT_EQ(body->centerOfMass(), Vector3(0, 1, 0)) << "the colliders' centre unless set";
    body->SetCenterOfMass(Vector3(0, 0.5f, 0));
    EXPECT_EQ(body->centerOfMass(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(body->worldCenterOfMass(), Vector3(0, 0.5f, 0));

    body->SetUseGravity(false);
    body->SetDrag(1.0f);
    body->SetVelocity(Vector3(10, 0, 0));
    Frame();
    EXPECT_NEAR(body->velocity().x, 10.0f / 1.02f, 1e-3f);
    EXPECT_EQ(body->velocity().y, 0.0f);
    EXPECT_EQ(body->position(), object->transform()->position());

    Physics::SetGravity(Vector3(0, -1, 0));
    body->SetUseGravity(true);
    body->SetDrag(0.0f);
    Frame();
    EXPECT_NEAR(body->velocity().y, -0.02f, 1e-5f);
    EXPECT_EQ(Physics::gravity(), Vector3(0, -1, 0));
}

TEST_F(PhysicsWorldTest, AKinematicBodyMovedByMovePositionCarriesItsObjectAndPushesDynamicOnes)
{
    GameObject* pusher = GameObject::Create("Pusher");
    auto* body = pusher->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    pusher->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 2));
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition(Vector3(0, 0, 2.5f));
    auto* crateBody = crate->AddComponent<Rigidbody>();
    crateBody->SetUseGravity(false);
    crate->AddComponent<BoxCollider>();

    Vector3 target = Vector3::zero;
    for (int i = 0; i < 25; ++i) {
        target.z += 0.1f;
        body->MovePosition(target);
        body->MoveRotation(Quaternion::identity);
        Frame();
        EXPECT_EQ(pusher->transform()->position(), target);
    }
    EXPECT_GT(crate->transform()->position().z, 3.5f) << "pushed ahead";
    EXPECT_GT(crateBody->velocity().z, 0.0f);
}

TEST_F(PhysicsWorldTest, ARigidbodyAddedAfterItsColliderTakesItAlongAndLeavesItStaticWhenRemoved)
{
    GameObject* crate = GameObject::Create("Crate");
    auto* box = crate->AddComponent<BoxCollider>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* body = crate->AddComponent<Rigidbody>();
    EXPECT_EQ(box->attachedRigidbody(), body);
    Frames(10);
    const float fallen = crate->transform()->position().y;
    EXPECT_LT(fallen, -0.1f);

    Object::DestroyImmediate(body);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Frames(10);
    EXPECT_EQ(crate->transform()->position().y, fallen) << "a static collider stays where it is";
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down, 10.0f));
}

// One scripted run in a fresh Runtime: a kick, falling crates, a bot and a fast kinematic bike.
std::vector<float> ScriptedRun()
{
    Runtime runtime(RuntimeOptions{.seed = 7});
    runtime.log().SetConsoleEnabled(false);
    MakeRoad();
    Car car = MakeCar(Vector3(1, 0, 15));
    std::vector<Rigidbody*> bodies{car.body};
    for (int i = 0; i < 6; ++i) {
        GameObject* crate = GameObject::Create("Crate");
        crate->transform()->SetPosition(
            Vector3(-2.0f + 0.3f * static_cast<float>(i), 1.0f + 1.1f * static_cast<float>(i), 30));
        crate->transform()->SetEulerAngles(Vector3(10.0f * static_cast<float>(i), 5, 0));
        bodies.push_back(crate->AddComponent<Rigidbody>());
        crate->AddComponent<BoxCollider>();
    }
    Bot bot = MakeBot(Vector3(3, 0.1f, 0));
    bodies.push_back(bot.body);
    GameObject* bike = GameObject::Create("Bike");
    bike->AddComponent<Rigidbody>()->SetIsKinematic(true);
    bike->AddComponent<BoxCollider>()->SetIsTrigger(true);

    std::vector<float> poses;
    for (int frame = 0; frame < 300; ++frame) {
        if (frame == 20) {
            Kick(car, 50.0f, false);
        }
        bike->transform()->SetPosition(Vector3(0, 0.5f, static_cast<float>(frame) * 2.4f));
        runtime.RunFrame(0.02);
    }
    for (Rigidbody* body : bodies) {
        const Vector3 p = body->transform()->position();
        const Quaternion q = body->transform()->rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

TEST(PhysicsDeterminismTest, TheSameScriptedRunTwiceGivesBitIdenticalEndPoses)
{
    const std::vector<float> first = ScriptedRun();
    const std::vector<float> second = ScriptedRun();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_NE(first[2], 15.0f) << "the kicked car moved";
}

} // namespace
} // namespace engine
