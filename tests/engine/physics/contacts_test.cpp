#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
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

} // namespace
} // namespace engine
