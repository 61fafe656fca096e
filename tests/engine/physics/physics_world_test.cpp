/*
 * Runs the 3D physics step by step and checks how rigidbodies move, rest and push, and how
 * colliders attach to them and leave them. The tests build objects, change them through Rigidbody,
 * Collider or Transform calls, advance with Frame or Frames, and then read poses, velocities and
 * ray hits. The expected numbers assume a step of 0.02 per frame. The last test does without the
 * shared fixture: it plays one script in two separate runtimes and compares the end poses byte by
 * byte.
 */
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

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

using namespace physics_testing;
using PhysicsWorldTest = lanesplit::testing::HeadlessTest;

// The car stays kinematic until Kick makes it dynamic, so gravity and the road act on it only from
// then on. The 500 frames are 10 seconds, long enough for it to tumble and settle.
TEST_F(PhysicsWorldTest, AKickedCarFliesUnderGravityAndComesToRestOnTheRoad)
{
    MakeRoad();
    Car car = MakeCar(Vector3(0, 0, 20));
    Frames(5);
    ASSERT_EQ(car.object->transform()->position(), Vector3(0, 0, 20)) << "kinematic: it stays put";

    Kick(car, 40.0f, true);
    // The kick asks for a spin of 40 * 0.277778 * 2, about 22.2, and the body cuts it to 7. No
    // frame has run yet, so the limit applies as the torque is added.
    EXPECT_FLOAT_EQ(car.body->angularVelocity().magnitude(), 7.0f) << "held to the angular limit";
    float highest = 0.0f;
    float leastUpright = 1.0f;
    for (int i = 0; i < 500; ++i) {
        Frame();
        highest = std::max(highest, car.collider->bounds().center.y);
        leastUpright = std::min(leastUpright, car.object->transform()->up().y);
    }
    const Vector3 end = car.object->transform()->position();
    // Lying on its side, the car's centre would be at half its width of 2, which is 1.0. Going
    // above that means it was really thrown up.
    EXPECT_GT(highest, 1.0f) << "the spin threw it up onto its side (its centre rests at 0.75)";
    EXPECT_LT(leastUpright, 0.9f);
    EXPECT_GT(end.z, 30.0f) << "thrown forward";
    EXPECT_LT(end.x, 0.0f) << "a left kick turns it left";
    EXPECT_LT(car.body->velocity().magnitude(), 0.01f);
    EXPECT_LT(car.body->angularVelocity().magnitude(), 0.01f);
    // The world bounds are used because the car may come to rest on another side than its wheels.
    EXPECT_NEAR(car.collider->bounds().min().y, 0.0f, 0.05f) << "resting on the road's top";
}

// With force 10, mass 2 and a step of 0.02, the expected speeds are 0.1 for Force, 0.2 for
// Acceleration, 5 for Impulse and 10 for VelocityChange. Only the first two depend on the step,
// and only Force and Impulse on the mass.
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
        // The next puck is created at the same place, so a leftover one would overlap it and push
        // it away.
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
    // The arm from the centre of mass at the origin is (1, 0, 0). Both velocities are read without
    // running a frame, so the change must take effect at the call.
    body->AddForceAtPosition(Vector3(0, 0, 1), Vector3(1, 0, 0), ForceMode::VelocityChange);
    EXPECT_EQ(body->velocity(), Vector3(0, 0, 1));
    EXPECT_EQ(body->angularVelocity(), Vector3(0, -1, 0)) << "(1, 0, 0) x (0, 0, 1)";
}

TEST_F(PhysicsWorldTest, DragGravityAndTheCentreOfMassAreSettings)
{
    GameObject* object = GameObject::Create("Drifter");
    auto* body = object->AddComponent<Rigidbody>();
    // The box's offset is what moves the default centre of mass away from the body's origin.
    object->AddComponent<BoxCollider>()->SetCenter(Vector3(0, 1, 0));
    EXPECT_EQ(body->centerOfMass(), Vector3(0, 1, 0)) << "the colliders' centre unless set";
    body->SetCenterOfMass(Vector3(0, 0.5f, 0));
    EXPECT_EQ(body->centerOfMass(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(body->worldCenterOfMass(), Vector3(0, 0.5f, 0));

    body->SetUseGravity(false);
    body->SetDrag(1.0f);
    body->SetVelocity(Vector3(10, 0, 0));
    Frame();
    // The new speed is v / (1 + drag * step) = 10 / 1.02 = 9.8039. The tolerance of 0.001 is tight
    // enough to tell this from v * (1 - drag * step), which would give 9.8.
    EXPECT_NEAR(body->velocity().x, 10.0f / 1.02f, 1e-3f);
    EXPECT_EQ(body->velocity().y, 0.0f);
    EXPECT_EQ(body->position(), object->transform()->position());

    Physics::SetGravity(Vector3(0, -1, 0));
    body->SetUseGravity(true);
    body->SetDrag(0.0f);
    Frame();
    // Drag is off again and the vertical speed was still 0, so one step adds exactly gravity times
    // step: -1 * 0.02.
    EXPECT_NEAR(body->velocity().y, -0.02f, 1e-5f);
    EXPECT_EQ(Physics::gravity(), Vector3(0, -1, 0));
}

// The pusher's front face starts at z = 1 and the crate's near face at z = 2, so they meet after
// about 10 of the 25 frames. The pusher ends at z = 2.5 with its face at 3.5, so a crate centre
// beyond 3.5 has been moved from its start at 2.5. Its gravity is off because there is no floor.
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
        // MovePosition is carried out by the next step, and the object must then stand exactly on
        // the target, not lag behind it.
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

    // Only the Rigidbody component is destroyed. The object and its box live on, and the ray below
    // shows that queries still find the box.
    Object::DestroyImmediate(body);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Frames(10);
    EXPECT_EQ(crate->transform()->position().y, fallen) << "a static collider stays where it is";
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down, 10.0f));
}

// Compares the bytes, so there is no tolerance and 0 differs from -0. This catches a value that
// was worked out again with slightly different rounding.
bool SameBits(const Vector3& a, const Vector3& b)
{
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

// The position is relative to the parent, as it is set after parenting. The part gets no Rigidbody
// of its own, so its box belongs to a body further up, if there is one.
GameObject* AddPart(GameObject* parent, const char* name, Vector3 at, Vector3 size)
{
    GameObject* part = GameObject::Create(name);
    part->transform()->SetParent(parent->transform(), false);
    part->transform()->SetLocalPosition(at);
    part->AddComponent<BoxCollider>()->SetSize(size);
    return part;
}

TEST_F(PhysicsWorldTest, ABodyTumblingKeepsItsCentreOfMassUntilAColliderMovesOnIt)
{
    GameObject* wreck = GameObject::Create("Wreck");
    auto* body = wreck->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    AddPart(wreck, "Front", Vector3(0, 0, 1), Vector3(1, 1, 2));
    GameObject* back = AddPart(wreck, "Back", Vector3(0, 0.5f, -1), Vector3(1, 1, 1));
    body->SetAngularVelocity(Vector3(3, 5, 2));
    Frame();
    const Vector3 com = body->centerOfMass();
    // The volumes are 1 * 1 * 2 = 2 and 1, so y is (2 * 0 + 1 * 0.5) / 3 and z is (2 * 1 + 1 * -1)
    // / 3 = 1/3.
    EXPECT_NEAR(com.y, 0.5f / 3.0f, 1e-5f) << "weighted by volume: 2 at the front, 1 at the back";
    EXPECT_NEAR(com.z, 1.0f / 3.0f, 1e-5f);
    for (int i = 0; i < 100; ++i) {
        Frame();
        ASSERT_TRUE(SameBits(body->centerOfMass(), com)) << "step " << i;
    }
    EXPECT_GT(body->angularVelocity().magnitude(), 1.0f) << "still tumbling";

    body->SetAngularVelocity(Vector3::zero);
    // With the back part at z = -2 the weighted sum becomes 2 * 1 + 1 * -2 = 0. The next frame has
    // to notice that a child moved relative to the body.
    back->transform()->SetLocalPosition(Vector3(0, 0.5f, -2));
    Frame();
    EXPECT_NEAR(body->centerOfMass().z, 0.0f, 1e-5f);
    const Vector3 at = back->transform()->position();
    bool backHit = false;
    // The wreck has turned by now, so the front part may also lie under the ray. Looking through
    // all hits keeps it from hiding the back part.
    for (const RaycastHit& hit : Physics::RaycastAll(at + Vector3(0, 10, 0), Vector3::down, 20.0f)) {
        backHit = backHit || hit.collider == back->GetComponent<BoxCollider>();
    }
    EXPECT_TRUE(backHit) << "queries find the collider where it was moved to";
}

// Which of the body's own colliders its collision stays came through.
class ContactSides : public Behaviour {
public:
    // Holds each collider once, in the order first seen, and grows until a test clears it. The
    // pointers are not owned, so clear it after destroying a collider.
    std::vector<const Collider*> seen;
    void OnCollisionStay(const Collision& collision) override
    {
        for (int32_t i = 0; i < collision.contactCount; ++i) {
            const Collider* own = collision.GetContact(i).thisCollider;
            if (std::find(seen.begin(), seen.end(), own) == seen.end()) {
                seen.push_back(own);
            }
        }
    }
};

TEST_F(PhysicsWorldTest, ACrateRestsOnTheRoadAsItsCollidersComeAndGo)
{
    MakeRoad();
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition(Vector3(0, 1, 0));
    auto* body = crate->AddComponent<Rigidbody>();
    auto* box = crate->AddComponent<BoxCollider>();
    auto* sides = crate->AddComponent<ContactSides>();
    Frames(100);
    EXPECT_NEAR(box->bounds().min().y, 0.0f, 0.05f) << "one collider at the body's centre";
    EXPECT_THAT(sides->seen, ::testing::ElementsAre(box));

    // The new box sits on a child object, while the listener sits on the crate. Its contacts must
    // still reach the listener through the shared body.
    auto* side = AddPart(crate, "Side", Vector3(1.5f, 0, 0), Vector3(1, 1, 1))->GetComponent<BoxCollider>();
    sides->seen.clear();
    Frames(100);
    EXPECT_NEAR(box->bounds().min().y, 0.0f, 0.05f) << "two colliders";
    EXPECT_NEAR(side->bounds().min().y, 0.0f, 0.05f);
    EXPECT_THAT(sides->seen, ::testing::UnorderedElementsAre(box, side));

    Object::DestroyImmediate(box);
    sides->seen.clear();
    Frames(100);
    EXPECT_NEAR(side->bounds().min().y, 0.0f, 0.05f) << "one collider beside the body's origin";
    EXPECT_EQ(side->attachedRigidbody(), body);
    EXPECT_THAT(sides->seen, ::testing::ElementsAre(side));
    // The remaining box is centred 1.5 beside the body's origin, so the centre of mass has to
    // follow it there.
    EXPECT_NEAR(body->worldCenterOfMass().x, 1.5f, 1e-4f);
}

TEST_F(PhysicsWorldTest, AColliderTakenFromUnderItsBodyStaysBehindAsItFalls)
{
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition(Vector3(0, 5, 0));
    auto* body = crate->AddComponent<Rigidbody>();
    GameObject* mount = GameObject::Create("Mount");
    mount->transform()->SetParent(crate->transform(), false);
    auto* part = AddPart(mount, "Part", Vector3::zero, Vector3::one)->GetComponent<BoxCollider>();
    Frame();
    EXPECT_EQ(part->attachedRigidbody(), body);

    // The collider's own parent does not change here, only its grandparent link is cut. The body
    // must notice this too and let the part go.
    mount->transform()->SetParent(nullptr);
    Frames(30);
    EXPECT_EQ(part->attachedRigidbody(), nullptr);
    EXPECT_LT(crate->transform()->position().y, 4.0f);
    RaycastHit hit;
    // The crate has no collider of its own, so the part left behind is the only thing this ray can
    // hit. Its top is half a unit above the mount.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down, hit, 20.0f));
    EXPECT_EQ(hit.collider, part);
    EXPECT_NEAR(hit.point.y, mount->transform()->position().y + 0.5f, 1e-4f);
}

// One scripted run in a fresh Runtime: a kick, falling crates, a bot and a fast kinematic bike.
std::vector<float> ScriptedRun()
{
    Runtime runtime(RuntimeOptions{.seed = 7});
    runtime.log().SetConsoleEnabled(false);
    MakeRoad();
    Car car = MakeCar(Vector3(1, 0, 15));
    // The car goes first because the determinism test reads its z as element 2 of the result.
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
        // The bike is moved through its transform by 2.4 per frame. Its pose is left out of the
        // result, since the script alone decides it.
        bike->transform()->SetPosition(Vector3(0, 0.5f, static_cast<float>(frame) * 2.4f));
        runtime.RunFrame(0.02);
    }
    // Seven floats per body: position, then rotation. They are copied out here because the bodies
    // belong to the local runtime and cannot be used after the return.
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
    // Must hold before the memcmp, which reads as many bytes from the second run as the first one
    // has.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // Two runs in which nothing happened would match as well, so this makes sure the script did
    // something.
    EXPECT_NE(first[2], 15.0f) << "the kicked car moved";
}

} // namespace
} // namespace engine
