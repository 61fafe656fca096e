#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Writes every contact callback as "<kind> <other object>@<frame>".
class Recorder : public Behaviour {
public:
    std::vector<std::string> events;

    void OnTriggerEnter(Collider* other) override { Add("enter", other); }
    void OnTriggerStay(Collider* other) override { Add("stay", other); }
    void OnTriggerExit(Collider* other) override { Add("exit", other); }
    void OnCollisionEnter(const Collision& c) override { Add("hit", c.collider); }
    void OnCollisionExit(const Collision& c) override { Add("unhit", c.collider); }

    int Count(const std::string& kind) const
    {
        return static_cast<int>(std::count_if(
            events.begin(), events.end(), [&](const std::string& e) { return e.rfind(kind + " ", 0) == 0; }));
    }

private:
    void Add(const char* kind, const Collider* other)
    {
        events.push_back(
            std::string(kind) + " " + other->gameObject()->name() + "@" + std::to_string(Time::frameCount()));
    }
};

// Moves its object along z at a fixed speed every fixed step.
class Mover : public Behaviour {
public:
    float speed = 0.0f;
    void FixedUpdate() override
    {
        transform()->SetPosition(
            transform()->position() + Vector3(0.0f, 0.0f, speed * Time::fixedDeltaTime()));
    }
};

struct Vehicle {
    GameObject* object;
    Rigidbody* body;
    BoxCollider* collider;
    Recorder* recorder;
};

Vehicle MakeKinematic(const std::string& name, Vector3 position, Vector3 size, bool trigger)
{
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    auto* body = object->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    auto* collider = object->AddComponent<BoxCollider>();
    collider->SetSize(size);
    collider->SetIsTrigger(trigger);
    auto* recorder = object->AddComponent<Recorder>();
    return {object, body, collider, recorder};
}

using ContactsTest = lanesplit::testing::HeadlessTest;

TEST_F(ContactsTest, AFastBikeCrossingAThinCarTriggerGetsOneEnterAndOneExit)
{
    // At 120 units a second the bike moves 2.4 a step: its positions (-0.8 and 1.6 around the car)
    // never overlap the 0.5-long trigger, so only the sweep from its last pose sees the crossing.
    Vehicle car = MakeKinematic("Car", Vector3(0, 0.5f, 0), Vector3(2, 1, 0.5f), true);
    Vehicle bike = MakeKinematic("Bike", Vector3(0, 0.5f, -20), Vector3(0.6f, 1, 1), true);
    bike.object->AddComponent<Mover>()->speed = 120.0f;

    Frames(20);
    EXPECT_THAT(bike.recorder->events, ElementsAre("enter Car@9", "exit Car@10"));
    EXPECT_THAT(car.recorder->events, ElementsAre("enter Bike@9", "exit Bike@10"));
    EXPECT_GT(bike.object->transform()->position().z, 20.0f);
}

TEST_F(ContactsTest, AStayingTriggerRaisesStayEveryStep)
{
    Vehicle car = MakeKinematic("Car", Vector3(0, 0.5f, 0), Vector3(2, 1, 4), true);
    Vehicle bike = MakeKinematic("Bike", Vector3(0.5f, 0.5f, 1), Vector3(0.6f, 1, 1), false);

    Frames(4);
    Frame(0.06); // three fixed steps in one frame
    EXPECT_THAT(bike.recorder->events,
        ElementsAre("enter Car@1", "stay Car@2", "stay Car@3", "stay Car@4", "stay Car@5", "stay Car@5",
            "stay Car@5"));
    EXPECT_EQ(car.recorder->Count("stay"), 6);
    EXPECT_EQ(car.recorder->Count("exit"), 0);
}

TEST_F(ContactsTest, TriggersNeedARigidBodyOnOneSide)
{
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneRecorder = zone->AddComponent<Recorder>();
    GameObject* post = GameObject::Create("Post");
    post->AddComponent<SphereCollider>();
    Vehicle bike = MakeKinematic("Bike", Vector3(0, 0, 0), Vector3(1, 1, 1), false);

    Frames(2);
    EXPECT_THAT(zoneRecorder->events, ElementsAre("enter Bike@1", "stay Bike@2"));
    EXPECT_THAT(bike.recorder->events, ElementsAre("enter Zone@1", "stay Zone@2"));
}

struct EndCase {
    const char* name;
    void (*end)(Vehicle& car);
    bool carHearsExit;
};

class ContactsEndTest : public ContactsTest, public ::testing::WithParamInterface<EndCase> { };

TEST_P(ContactsEndTest, EndingTheCarMidOverlapRaisesTheExit)
{
    Vehicle car = MakeKinematic("Car", Vector3(0, 0.5f, 0), Vector3(2, 1, 4), true);
    Vehicle bike = MakeKinematic("Bike", Vector3(0, 0.5f, 0), Vector3(0.6f, 1, 1), false);
    Frames(2);
    ASSERT_THAT(bike.recorder->events, ElementsAre("enter Car@1", "stay Car@2"));

    GetParam().end(car);
    EXPECT_THAT(bike.recorder->events, ElementsAre("enter Car@1", "stay Car@2", "exit Car@2"));
    if (GetParam().carHearsExit) {
        EXPECT_THAT(car.recorder->events, ElementsAre("enter Bike@1", "stay Bike@2", "exit Bike@2"));
    } else {
        EXPECT_EQ(car.recorder->Count("exit"), 0);
    }
    Frames(3);
    EXPECT_EQ(bike.recorder->events.size(), 3u) << "no more callbacks for an ended pair";
}

INSTANTIATE_TEST_SUITE_P(Ways, ContactsEndTest,
    ::testing::Values(EndCase{"DisableCollider", [](Vehicle& car) { car.collider->SetEnabled(false); }, true},
        EndCase{"DeactivateObject", [](Vehicle& car) { car.object->SetActive(false); }, false},
        EndCase{"DestroyObject", [](Vehicle& car) { Object::DestroyImmediate(car.object); }, false},
        EndCase{"DestroyCollider", [](Vehicle& car) { Object::DestroyImmediate(car.collider); }, true}),
    [](const ::testing::TestParamInfo<EndCase>& end) { return std::string(end.param.name); });

TEST_F(ContactsTest, AReEnabledColliderEntersAgain)
{
    Vehicle car = MakeKinematic("Car", Vector3(0, 0.5f, 0), Vector3(2, 1, 4), true);
    Vehicle bike = MakeKinematic("Bike", Vector3(0, 0.5f, 0), Vector3(0.6f, 1, 1), false);
    Frame();
    car.collider->SetEnabled(false);
    Frame();
    car.collider->SetEnabled(true);
    Frame();
    EXPECT_THAT(bike.recorder->events, ElementsAre("enter Car@1", "exit Car@1", "enter Car@3"));
}

// Parks the other object from inside its enter callback, as traffic does when the bike touches a
// car from ahead.
class Parker : public Behaviour {
public:
    int enters = 0;
    int exits = 0;
    void OnTriggerEnter(Collider* other) override
    {
        ++enters;
        other->gameObject()->SetActive(false);
    }
    void OnTriggerExit(Collider*) override { ++exits; }
};

TEST_F(ContactsTest, APairEndedInsideItsEnterCallbackExitsOnceAndGetsNoStay)
{
    Vehicle car = MakeKinematic("Car", Vector3(0, 0.5f, 0), Vector3(2, 1, 4), true);
    Vehicle other = MakeKinematic("Other", Vector3(1, 0.5f, 0), Vector3(2, 1, 4), true);
    Vehicle bike = MakeKinematic("Bike", Vector3(0, 0.5f, 0), Vector3(0.6f, 1, 1), false);
    auto* parker = bike.object->AddComponent<Parker>();
    Frames(3);
    EXPECT_EQ(parker->enters, 2);
    EXPECT_EQ(parker->exits, 2);
    EXPECT_FALSE(car.object->activeSelf());
    EXPECT_FALSE(other.object->activeSelf());
    EXPECT_EQ(bike.recorder->Count("stay"), 0);
}

// Counts its trigger stays into a count that outlives it.
class StayCounter : public Behaviour {
public:
    int* stays = nullptr;
    void OnTriggerStay(Collider* /*other*/) override { ++*stays; }
};

// On a trigger stay, adds a recorder to its own object once, or destroys the behaviour it was given.
class Rearranger : public Behaviour {
public:
    Recorder* added = nullptr;
    Behaviour* victim = nullptr;
    void OnTriggerStay(Collider* /*other*/) override
    {
        if (victim != nullptr) {
            Object::DestroyImmediate(std::exchange(victim, nullptr));
        } else if (added == nullptr) {
            added = gameObject()->AddComponent<Recorder>();
        }
    }
};

TEST_F(ContactsTest, BehavioursAddedOrRemovedDuringTheRaceGetTheCallbacksFromThenOn)
{
    Vehicle car = MakeKinematic("Car", Vector3(0, 0.5f, 0), Vector3(2, 1, 4), true);
    Vehicle bike = MakeKinematic("Bike", Vector3(0, 0.5f, 0), Vector3(0.6f, 1, 1), false);
    Frames(2);

    // Between steps.
    auto* late = bike.object->AddComponent<Recorder>();
    int removedStays = 0;
    auto* leaving = bike.object->AddComponent<StayCounter>();
    leaving->stays = &removedStays;
    Frame();
    Object::DestroyImmediate(leaving);
    Frames(2);
    EXPECT_THAT(late->events, ElementsAre("stay Car@3", "stay Car@4", "stay Car@5"));
    EXPECT_EQ(removedStays, 1);

    // Inside a callback: a behaviour added to the same object is called in the same step; one
    // destroyed before its turn is not, and those after it still are.
    auto* rearranger = car.object->AddComponent<Rearranger>();
    Frame();
    ASSERT_NE(rearranger->added, nullptr);
    EXPECT_THAT(rearranger->added->events, ElementsAre("stay Bike@6"));

    int victimStays = 0;
    int afterStays = 0;
    auto* victim = car.object->AddComponent<StayCounter>();
    victim->stays = &victimStays;
    car.object->AddComponent<StayCounter>()->stays = &afterStays;
    rearranger->victim = victim;
    Frames(3);
    EXPECT_EQ(victimStays, 0);
    EXPECT_EQ(afterStays, 3);
    EXPECT_EQ(car.recorder->Count("stay"), 8);
    EXPECT_THAT(
        rearranger->added->events, ElementsAre("stay Bike@6", "stay Bike@7", "stay Bike@8", "stay Bike@9"));
}

TEST_F(ContactsTest, IgnoredLayersNeitherTouchNorCall)
{
    Vehicle car = MakeKinematic("Car", Vector3(0, 0.5f, 0), Vector3(2, 1, 4), true);
    Vehicle bike = MakeKinematic("Bike", Vector3(0, 0.5f, 0), Vector3(0.6f, 1, 1), false);
    car.object->SetLayer(8);
    bike.object->SetLayer(9);
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    Frames(2);
    EXPECT_TRUE(bike.recorder->events.empty());

    Physics::IgnoreLayerCollision(8, 9, false);
    Frame();
    EXPECT_THAT(bike.recorder->events, ElementsAre("enter Car@3"));

    // Moving an object to an ignored layer while touching ends the pair.
    Physics::IgnoreLayerCollision(8, 10);
    bike.object->SetLayer(10);
    Frame();
    EXPECT_THAT(bike.recorder->events, ElementsAre("enter Car@3", "exit Car@4"));

    log().Clear();
    Physics::IgnoreLayerCollision(8, 32);
    EXPECT_TRUE(log().Contains("between 0 and 31"));
}

TEST_F(ContactsTest, ABoxDroppedOnTheRoadCollidesOnceAndItsChildColliderReportsToTheBodyToo)
{
    GameObject* road = GameObject::Create("Road");
    road->transform()->SetPosition(Vector3(0, -0.5f, 0));
    road->AddComponent<BoxCollider>()->SetSize(Vector3(20, 1, 20));
    auto* roadRecorder = road->AddComponent<Recorder>();

    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition(Vector3(0, 2, 0));
    auto* body = crate->AddComponent<Rigidbody>();
    auto* crateRecorder = crate->AddComponent<Recorder>();
    GameObject* shell = GameObject::Create("Shell");
    shell->transform()->SetParent(crate->transform(), false);
    shell->AddComponent<BoxCollider>();
    auto* shellRecorder = shell->AddComponent<Recorder>();

    Frames(150);
    EXPECT_EQ(roadRecorder->Count("hit"), 1);
    EXPECT_EQ(crateRecorder->Count("hit"), 1);
    EXPECT_EQ(shellRecorder->Count("hit"), 1);
    EXPECT_EQ(crateRecorder->Count("unhit"), 0);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(body->velocity().magnitude(), 0.01f);
    EXPECT_EQ(shell->GetComponent<BoxCollider>()->attachedRigidbody(), body);

    body->AddForce(Vector3(0, 8, 0), ForceMode::VelocityChange);
    Frames(10);
    EXPECT_EQ(crateRecorder->Count("unhit"), 1);
    EXPECT_GT(crate->transform()->position().y, 1.0f);
}

// Records what the first collision tells.
class ImpactProbe : public Behaviour {
public:
    bool seen = false;
    Collision first;
    void OnCollisionEnter(const Collision& c) override
    {
        if (!seen) {
            seen = true;
            first = c;
        }
    }
};

TEST_F(ContactsTest, ACollisionTellsTheOtherSideItsContactsAndTheImpactVelocity)
{
    GameObject* road = GameObject::Create("Road");
    road->transform()->SetPosition(Vector3(0, -0.5f, 0));
    auto* roadCollider = road->AddComponent<BoxCollider>();
    roadCollider->SetSize(Vector3(20, 1, 20));
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition(Vector3(0, 3, 0));
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>();
    auto* probe = ball->AddComponent<ImpactProbe>();

    Frames(60);
    ASSERT_TRUE(probe->seen);
    const Collision& c = probe->first;
    EXPECT_EQ(c.collider, roadCollider);
    EXPECT_EQ(c.gameObject, road);
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f) << "the normal points at the ball";
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.15f)
        << "the road's top, give or take the step's penetration";
    EXPECT_EQ(c.GetContact(0).otherCollider, roadCollider);
    // Falling 2.5 units: about 7 units a second, seen from the ball the road comes up.
    EXPECT_NEAR(c.relativeVelocity.y, 7.0f, 0.5f);
    EXPECT_THROW(c.GetContact(c.contactCount), std::out_of_range);
}

// Checks, when called, that the shapes really overlap (enter, stay) or no longer do (exit).
class OverlapCheck : public Behaviour {
public:
    Collider* own = nullptr;
    std::vector<std::string> events;
    void OnTriggerEnter(Collider* other) override { Add("enter", other); }
    void OnTriggerStay(Collider* other) override { Add("stay", other); }
    void OnTriggerExit(Collider* other) override { Add("exit", other); }

private:
    void Add(const char* kind, Collider* other)
    {
        const bool overlap = own->bounds().Intersects(other->bounds());
        events.push_back(std::string(kind) + (overlap ? " overlapping" : " apart"));
    }
};

TEST_F(ContactsTest, ADynamicBodyFallingThroughATriggerIsSeenAtItsPoseAfterEachStep)
{
    GameObject* zone = GameObject::Create("Zone");
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->SetSize(Vector3(4, 0.2f, 4));
    zoneBox->SetIsTrigger(true);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition(Vector3(0, 3, 0));
    ball->AddComponent<Rigidbody>();
    auto* sphere = ball->AddComponent<SphereCollider>();
    auto* check = ball->AddComponent<OverlapCheck>();
    check->own = sphere;

    Frames(80);
    ASSERT_GE(check->events.size(), 3u);
    EXPECT_EQ(check->events.front(), "enter overlapping");
    EXPECT_EQ(check->events.back(), "exit apart");
    EXPECT_EQ(std::count(check->events.begin(), check->events.end(), "stay overlapping"),
        static_cast<std::ptrdiff_t>(check->events.size() - 2));
    EXPECT_LT(ball->transform()->position().y, -2.0f) << "a trigger does not stop it";
}

TEST_F(ContactsTest, TurnedBoxesTouchWhereTheirCrossedEdgesMeet)
{
    // A box turned 45 degrees about z has an edge along z on top, at sqrt(0.5); one turned about x
    // an edge along x below. Coming down, they touch when their centres are sqrt(2) apart, long
    // after their faces' extents (up to 1.91) would say so.
    GameObject* ridge = GameObject::Create("Ridge");
    ridge->transform()->SetEulerAngles(Vector3(0, 0, 45));
    ridge->AddComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* mover = GameObject::Create("Mover");
    mover->transform()->SetEulerAngles(Vector3(45, 0, 0));
    mover->transform()->SetPosition(Vector3(0, 2, 0));
    mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    mover->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* recorder = mover->AddComponent<Recorder>();

    for (const float y : {1.95f, 1.9f, 1.6f, 1.45f, 1.4f, 1.43f}) {
        mover->transform()->SetPosition(Vector3(0, y, 0));
        Frame();
    }
    EXPECT_THAT(recorder->events, ElementsAre("enter Ridge@5", "exit Ridge@6"));
}

TEST_F(ContactsTest, ABodyPutInPlaceAfterItWasCreatedIsNotSweptFromWhereItWasCreated)
{
    // Traffic is spawned at the origin and then put in its lane; the first step must not treat
    // that as a drive through the trigger between.
    GameObject* gate = GameObject::Create("Gate");
    gate->transform()->SetPosition(Vector3(0, 0, 3));
    gate->AddComponent<BoxCollider>()->SetIsTrigger(true);
    Vehicle car = MakeKinematic("Car", Vector3::zero, Vector3(1, 1, 1), false);
    car.object->transform()->SetPosition(Vector3(0, 0, 6));
    Frames(2);
    EXPECT_TRUE(car.recorder->events.empty());

    // Once it has been through a step, a move that fast is swept.
    car.object->transform()->SetPosition(Vector3(0, 0, 0));
    Frame();
    EXPECT_THAT(car.recorder->events, ElementsAre("enter Gate@3"));
}

// --- Bodies going inactive and coming back ---------------------------------------------------------

// A kinematic trigger car like a pooled traffic car, its rigid body added before or after its
// collider, with a trigger sensor on a child object.
struct ParkedCar {
    GameObject* object;
    Rigidbody* body;
    BoxCollider* collider;
    Recorder* recorder;
    GameObject* sensor;
    Recorder* sensorRecorder;
};

ParkedCar MakeParkedCar(bool colliderFirst)
{
    GameObject* object = GameObject::Create("Car");
    object->transform()->SetPosition(Vector3(0, 0.5f, 0));
    BoxCollider* collider = nullptr;
    if (colliderFirst) {
        collider = object->AddComponent<BoxCollider>();
    }
    auto* body = object->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    if (!colliderFirst) {
        collider = object->AddComponent<BoxCollider>();
    }
    collider->SetSize(Vector3(2, 1, 4));
    collider->SetIsTrigger(true);
    auto* recorder = object->AddComponent<Recorder>();
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->transform()->SetParent(object->transform(), false);
    auto* sensorCollider = sensor->AddComponent<BoxCollider>();
    sensorCollider->SetIsTrigger(true);
    sensorCollider->SetSize(Vector3(0.5f, 0.5f, 0.5f));
    auto* sensorRecorder = sensor->AddComponent<Recorder>();
    return {object, body, collider, recorder, sensor, sensorRecorder};
}

// A ray down the car's right side, clear of the bike in its middle.
bool RayHitsCar()
{
    RaycastHit hit;
    return Physics::Raycast(Vector3(0.9f, 5, 0), Vector3(0, -1, 0), hit, 10.0f)
        && hit.collider->gameObject()->name() == "Car";
}

class ContactsParkTest : public ContactsTest, public ::testing::WithParamInterface<bool> { };

TEST_P(ContactsParkTest, AParkedCarLeavesItsTriggersAndEntersAgainWhereItComesBack)
{
    ParkedCar car = MakeParkedCar(GetParam());
    Vehicle bike = MakeKinematic("Bike", Vector3(0, 0.5f, 0), Vector3(0.6f, 1, 1), false);
    Frames(2);
    ASSERT_THAT(
        bike.recorder->events, ElementsAre("enter Car@1", "enter Sensor@1", "stay Car@2", "stay Sensor@2"));
    EXPECT_TRUE(RayHitsCar());

    car.object->SetActive(false);
    EXPECT_THAT(bike.recorder->events,
        ElementsAre(
            "enter Car@1", "enter Sensor@1", "stay Car@2", "stay Sensor@2", "exit Car@2", "exit Sensor@2"));
    EXPECT_FALSE(RayHitsCar());
    Frames(3);
    EXPECT_EQ(bike.recorder->events.size(), 6u) << "a parked car touches nothing";
    EXPECT_FALSE(RayHitsCar());

    // Back where it stood: it is found there at once.
    car.object->SetActive(true);
    EXPECT_TRUE(RayHitsCar());
    Frame();
    EXPECT_THAT(std::vector<std::string>(bike.recorder->events.begin() + 6, bike.recorder->events.end()),
        ElementsAre("enter Car@6", "enter Sensor@6"));
    // The body hears its sensor's contacts too.
    EXPECT_THAT(car.recorder->events,
        ElementsAre(
            "enter Bike@1", "enter Bike@1", "stay Bike@2", "stay Bike@2", "enter Bike@6", "enter Bike@6"));

    // Parked again, then put ahead past a gate: it is not swept from where it was parked.
    GameObject* gate = GameObject::Create("Gate");
    gate->transform()->SetPosition(Vector3(0, 0.5f, 4));
    gate->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* gateRecorder = gate->AddComponent<Recorder>();
    car.object->SetActive(false);
    Frame();
    car.object->SetActive(true);
    car.object->transform()->SetPosition(Vector3(0, 0.5f, 8));
    Frames(2);
    EXPECT_TRUE(gateRecorder->events.empty());
    EXPECT_EQ(bike.recorder->Count("enter"), 4);
    EXPECT_EQ(bike.recorder->Count("exit"), 4);

    // Once it has been through a step there, a drive back through the gate is swept.
    car.object->transform()->SetPosition(Vector3(0, 0.5f, 0));
    Frame();
    EXPECT_THAT(gateRecorder->events, ElementsAre("enter Car@10", "enter Sensor@10"));
}

INSTANTIATE_TEST_SUITE_P(Orders, ContactsParkTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& order) { return order.param ? "ColliderFirst" : "BodyFirst"; });

TEST_F(ContactsTest, AParkedCarComesBackAsItWasChangedWhileAway)
{
    ParkedCar car = MakeParkedCar(false);
    Vehicle bike = MakeKinematic("Bike", Vector3(0, 0.5f, 0), Vector3(0.6f, 1, 1), false);
    Frame();
    car.object->SetActive(false);
    car.collider->SetSize(Vector3(0.2f, 1, 0.2f));
    car.collider->SetCenter(Vector3(0.9f, 0, 0)); // clear of the bike now
    car.sensor->SetActive(false);
    car.object->SetActive(true);
    Frames(2);
    EXPECT_EQ(car.recorder->Count("enter"), 2) << "only its own and its sensor's, before it was parked";
    EXPECT_EQ(car.sensorRecorder->events.size(), 1u) << "the sensor stayed inactive";
    EXPECT_EQ(bike.recorder->Count("enter"), 2);
    EXPECT_TRUE(RayHitsCar());

    car.sensor->SetActive(true);
    Frame();
    EXPECT_THAT(car.sensorRecorder->events, ElementsAre("enter Bike@1", "enter Bike@4"));
    EXPECT_EQ(bike.recorder->Count("enter"), 3);
}

TEST_F(ContactsTest, APartOfAParkedCarDestroyedWhileAwayIsGoneWhenItComesBack)
{
    ParkedCar car = MakeParkedCar(false);
    Vehicle bike = MakeKinematic("Bike", Vector3(0, 0.5f, 0), Vector3(0.6f, 1, 1), false);
    Frame();
    car.object->SetActive(false);
    Object::DestroyImmediate(car.collider);
    Object::DestroyImmediate(car.sensor);
    Frames(2);
    car.object->SetActive(true);
    Frames(2);
    EXPECT_FALSE(RayHitsCar());
    EXPECT_EQ(bike.recorder->Count("enter"), 2) << "only the enters before it was parked";

    // A whole car destroyed while parked leaves nothing in the world.
    ParkedCar other = MakeParkedCar(true);
    Frame();
    other.object->SetActive(false);
    Object::DestroyImmediate(other.object);
    Frames(2);
    EXPECT_FALSE(RayHitsCar());
    EXPECT_EQ(bike.recorder->Count("enter"), 4);
    EXPECT_EQ(bike.recorder->Count("exit"), 4);

    // A car that lost its rigid body while parked comes back as a standing trigger.
    ParkedCar third = MakeParkedCar(false);
    Frame();
    third.object->SetActive(false);
    Object::DestroyImmediate(third.body);
    Frames(2);
    third.object->SetActive(true);
    Frame();
    EXPECT_TRUE(RayHitsCar());
    EXPECT_EQ(third.collider->attachedRigidbody(), nullptr);
    EXPECT_EQ(bike.recorder->Count("enter"), 8);
    EXPECT_EQ(bike.recorder->Count("exit"), 6);
}

TEST_F(ContactsTest, AParkedCrateKeepsItsVelocityAndFallsOnWhenItComesBack)
{
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition(Vector3(0, 10, 0));
    auto* body = crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();
    Frames(10);
    const Vector3 velocity = body->velocity();
    const Vector3 position = crate->transform()->position();
    ASSERT_LT(velocity.y, -1.0f);

    crate->SetActive(false);
    Frames(5);
    EXPECT_EQ(crate->transform()->position(), position);
    EXPECT_EQ(body->velocity(), velocity);

    crate->SetActive(true);
    Frame();
    EXPECT_NEAR(body->velocity().y, velocity.y - 9.81f * 0.02f, 1e-4f);
    EXPECT_LT(crate->transform()->position().y, position.y);
}

// --- Trigger pairs against the shapes' exact overlap ----------------------------------------------

enum class Solid : uint8_t {
    Box,
    Sphere,
    Capsule
};

const char* NameOf(Solid solid)
{
    switch (solid) {
    case Solid::Box:
        return "box";
    case Solid::Sphere:
        return "sphere";
    case Solid::Capsule:
        return "capsule";
    }
    return "?";
}

// A shape of the table as an axis-aligned core (a box, a point or a segment along z) grown by a
// radius: the mover's are a unit box, a sphere of radius 0.5 and a capsule 1.6 long along z of
// radius 0.3; the target's a 2 x 1 x 2 box, a sphere of radius 1 and a capsule 2.3 long along x
// of radius 0.55.
struct Extent {
    Vector3 half;
    float radius = 0.0f;
};

Extent ExtentOf(Solid solid, bool target)
{
    switch (solid) {
    case Solid::Box:
        return target ? Extent{Vector3(1.0f, 0.5f, 1.0f)} : Extent{Vector3(0.5f, 0.5f, 0.5f)};
    case Solid::Sphere:
        return {Vector3::zero, target ? 1.0f : 0.5f};
    case Solid::Capsule:
        return target ? Extent{Vector3(0.6f, 0.0f, 0.0f), 0.55f} : Extent{Vector3(0.0f, 0.0f, 0.5f), 0.3f};
    }
    return {};
}

void AddSolid(GameObject* object, Solid solid, bool target)
{
    const Extent extent = ExtentOf(solid, target);
    Collider* collider = nullptr;
    switch (solid) {
    case Solid::Box: {
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(extent.half * 2.0f);
        collider = box;
        break;
    }
    case Solid::Sphere: {
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->SetRadius(extent.radius);
        collider = sphere;
        break;
    }
    case Solid::Capsule: {
        auto* capsule = object->AddComponent<CapsuleCollider>();
        const int axis = target ? 0 : 2;
        capsule->SetDirection(axis);
        capsule->SetRadius(extent.radius);
        capsule->SetHeight(2.0f * (extent.half[axis] + extent.radius));
        collider = capsule;
        break;
    }
    }
    collider->SetIsTrigger(true);
}

// The signed distance between two shapes at these centres: that of their cores (negative by the
// depth when the cores overlap) less both radii. Touching counts as overlapping.
double Clearance(const Extent& a, Vector3 at, const Extent& b, Vector3 bt)
{
    double outside = 0.0;
    double deepest = -1e9;
    for (int axis = 0; axis < 3; ++axis) {
        const double gap = std::fabs(static_cast<double>(at[axis]) - bt[axis])
            - (static_cast<double>(a.half[axis]) + b.half[axis]);
        outside += gap > 0.0 ? gap * gap : 0.0;
        deepest = std::max(deepest, gap);
    }
    const double cores = outside > 0.0 ? std::sqrt(outside) : deepest;
    return cores - a.radius - b.radius;
}

// How the mover goes: from `start` along z by `speed` a step, stopping `stopOffset` past the z at
// which the shapes enter (moving forwards) or part, when it stops at all; `lateral` is its x.
// A kinematic target comes towards it by `targetSpeed` a step.
struct Motion {
    enum Stop : uint8_t {
        None,
        AtEntry,
        AtExit
    };
    float start;
    float speed;
    float lateral = 0.0f;
    Stop stop = None;
    float stopOffset = 0.0f;
    float targetSpeed = 0.0f;
};

const Motion kMotions[] = {
    {-3.3f, 0.07f}, // slowly through
    {-3.93f, 0.3f}, // faster
    {-4.11f, 0.9f}, // nearly its own length a step
    {-5.2f, 1.3f}, // fast enough for the mover to be swept from its last pose
    {-2.96f, 0.11f, 0.0f, Motion::AtExit, 0.01f}, // stops just past the far edge
    {-3.07f, 0.23f, 0.0f, Motion::AtExit, 0.05f}, // a little further
    {-3.41f, 0.37f, 0.0f, Motion::AtExit, 0.1f}, // further still
    {-3.2f, 0.19f, 0.0f, Motion::AtExit, -0.05f}, // stops inside, and stays
    {-3.15f, 0.13f, 0.0f, Motion::AtEntry, -0.03f}, // stops just short of it
    {-3.64f, 0.17f, 1.24f}, // past the target's side: edges and rounded ends
    {-3.35f, 0.09f, 1.16f, Motion::AtExit, 0.02f}, // and stops just past it
    {-3.9f, 0.21f, 0.0f, Motion::None, 0.0f, 0.13f}, // both move
};

// The z at which the shapes begin (entry) or end (exit) to overlap for a mover at `lateral`
// going forwards past a target at the origin.
float Edge(const Extent& mover, const Extent& target, float lateral, bool exit)
{
    float outside = exit ? 10.0f : -10.0f;
    float inside = 0.0f;
    for (int i = 0; i < 60; ++i) {
        const float mid = 0.5f * (outside + inside);
        (Clearance(mover, Vector3(lateral, 0, mid), target, Vector3::zero) <= 0.0 ? inside : outside) = mid;
    }
    return inside;
}

// The events with each run of stays written once: "stay Target@27..41".
std::string Runs(const std::vector<std::string>& events)
{
    std::string text;
    size_t i = 0;
    while (i < events.size()) {
        size_t last = i;
        if (events[i].rfind("stay ", 0) == 0) {
            while (last + 1 < events.size() && events[last + 1].rfind("stay ", 0) == 0) {
                ++last;
            }
        }
        text += (text.empty() ? "" : ", ") + events[i];
        if (last > i) {
            text += ".." + events[last].substr(events[last].rfind('@') + 1);
        }
        i = last + 1;
    }
    return text;
}

struct TriggerPairCase {
    Solid mover;
    Solid target;
    bool kinematicTarget;
};

class TriggerOverlapTest : public ContactsTest, public ::testing::WithParamInterface<TriggerPairCase> { };

TEST_P(TriggerOverlapTest, EnterStayAndExitComeOnTheStepsTheShapesTouchAndPart)
{
    const TriggerPairCase& pair = GetParam();
    const Extent moverExtent = ExtentOf(pair.mover, false);
    const Extent targetExtent = ExtentOf(pair.target, true);
    for (size_t m = 0; m < std::size(kMotions); ++m) {
        const Motion& motion = kMotions[m];
        if (motion.targetSpeed != 0.0f && !pair.kinematicTarget) {
            continue; // a collider without a body stays where it is
        }
        SCOPED_TRACE("motion " + std::to_string(m));
        GameObject* target = GameObject::Create("Target");
        if (pair.kinematicTarget) {
            target->AddComponent<Rigidbody>()->SetIsKinematic(true);
        }
        AddSolid(target, pair.target, true);
        auto* targetRecorder = target->AddComponent<Recorder>();
        GameObject* mover = GameObject::Create("Mover");
        mover->transform()->SetPosition(Vector3(motion.lateral, 0, motion.start));
        mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
        AddSolid(mover, pair.mover, false);
        auto* moverRecorder = mover->AddComponent<Recorder>();

        float stop = 1e9f;
        if (motion.stop != Motion::None) {
            stop = Edge(moverExtent, targetExtent, motion.lateral, motion.stop == Motion::AtExit)
                + motion.stopOffset;
        }
        std::vector<std::string> expectMover;
        std::vector<std::string> expectTarget;
        bool touching = false;
        const int first = Time::frameCount() + 1;
        for (int step = 1; step <= 90; ++step) {
            const Vector3 at(
                motion.lateral, 0, std::min(motion.start + motion.speed * static_cast<float>(step), stop));
            const Vector3 targetAt(0, 0, -motion.targetSpeed * static_cast<float>(step));
            mover->transform()->SetPosition(at);
            target->transform()->SetPosition(targetAt);
            Frame();
            const double clearance = Clearance(moverExtent, at, targetExtent, targetAt);
            ASSERT_GT(std::fabs(clearance), 1e-3) << "step " << step << " is too close to touching to tell";
            const bool now = clearance <= 0.0;
            const char* kind = now ? (touching ? "stay" : "enter") : (touching ? "exit" : nullptr);
            touching = now;
            if (kind != nullptr) {
                const std::string frame = "@" + std::to_string(first + step - 1);
                expectMover.push_back(std::string(kind) + " Target" + frame);
                expectTarget.push_back(std::string(kind) + " Mover" + frame);
            }
        }
        EXPECT_EQ(Runs(moverRecorder->events), Runs(expectMover));
        EXPECT_EQ(Runs(targetRecorder->events), Runs(expectTarget));
        ASSERT_FALSE(expectMover.empty() && motion.stop != Motion::AtEntry) << "a case that never touches";
        Object::DestroyImmediate(mover);
        Object::DestroyImmediate(target);
    }
}

std::vector<TriggerPairCase> TriggerPairCases()
{
    std::vector<TriggerPairCase> cases;
    for (Solid mover : {Solid::Box, Solid::Sphere, Solid::Capsule}) {
        for (Solid target : {Solid::Box, Solid::Sphere, Solid::Capsule}) {
            for (bool kinematic : {false, true}) {
                cases.push_back({mover, target, kinematic});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerOverlapTest, ::testing::ValuesIn(TriggerPairCases()),
    [](const ::testing::TestParamInfo<TriggerPairCase>& pair) {
        std::string name = std::string(NameOf(pair.param.mover)) + "_against_"
            + (pair.param.kinematicTarget ? "kinematic_" : "static_") + NameOf(pair.param.target);
        return name;
    });

} // namespace
} // namespace engine
