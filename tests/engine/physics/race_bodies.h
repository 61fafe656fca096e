#pragma once
// Bodies of a race for the physics tests: the road, a traffic car and its kick, and a two-wheel
// bot held up by its wheels.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine::physics_testing {

inline GameObject* MakeRoad()
{
    GameObject* road = GameObject::Create("Road");
    road->transform()->SetPosition(Vector3(0, -0.5f, 100));
    road->AddComponent<BoxCollider>()->SetSize(Vector3(60, 1, 400));
    return road;
}

struct Car {
    GameObject* object;
    Rigidbody* body;
    BoxCollider* collider;
};

// A traffic car as the pool drives it: kinematic, resting on the road.
inline Car MakeCar(Vector3 position)
{
    GameObject* object = GameObject::Create("Car");
    object->transform()->SetPosition(position);
    auto* body = object->AddComponent<Rigidbody>();
    body->SetMass(1200.0f);
    body->SetIsKinematic(true);
    auto* collider = object->AddComponent<BoxCollider>();
    collider->SetSize(Vector3(2, 1.5f, 4.5f));
    collider->SetCenter(Vector3(0, 0.75f, 0));
    return {object, body, collider};
}

// The kick: dynamic from now on, thrown along its forward turned by 10 degrees, and spun.
inline void Kick(const Car& car, float bikeSpeed, bool isLeft)
{
    car.body->SetIsKinematic(false);
    const Vector3 direction
        = Quaternion::AngleAxis(isLeft ? -10.0f : 10.0f, Vector3::up) * car.object->transform()->forward();
    car.body->SetVelocity(Vector3::zero);
    car.body->AddForce(direction * (bikeSpeed * 0.277778f * 3.0f), ForceMode::VelocityChange);
    const float spin = bikeSpeed * 0.277778f * 2.0f;
    car.body->AddTorque(Vector3(0, 0, -1) * (isLeft ? -spin : spin), ForceMode::VelocityChange);
}

// The bot's physics step: code sets the forward and sideways speed and keeps the body upright;
// the two wheels must hold it on the road.
class BotRider : public Behaviour {
public:
    float forward = 20.0f;
    float sideways = 0.0f;
    void FixedUpdate() override
    {
        auto* body = GetComponent<Rigidbody>();
        const Vector3 v = body->velocity();
        body->SetVelocity(Vector3(sideways, v.y, forward));
        transform()->SetEulerAngles(Vector3::zero);
    }
};

struct Bot {
    GameObject* object;
    Rigidbody* body;
    WheelCollider* front;
    WheelCollider* rear;
    BotRider* rider;
};

inline Bot MakeBot(Vector3 position)
{
    GameObject* root = GameObject::Create("Bot");
    root->transform()->SetPosition(position);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(200.0f);
    body->SetCenterOfMass(Vector3(0, 0.5f, 0));
    GameObject* shell = GameObject::Create("Body");
    shell->SetTag("MotoCollider");
    shell->transform()->SetParent(root->transform(), false);
    auto* box = shell->AddComponent<BoxCollider>();
    box->SetSize(Vector3(0.4f, 0.6f, 1.8f));
    box->SetCenter(Vector3(0, 0.9f, 0));
    auto wheel = [&](const char* name, float z) {
        GameObject* w = GameObject::Create(name);
        w->transform()->SetParent(root->transform(), false);
        w->transform()->SetLocalPosition(Vector3(0, 0.5f, z));
        auto* collider = w->AddComponent<WheelCollider>();
        collider->SetRadius(0.35f);
        collider->SetSuspensionDistance(0.2f);
        return collider;
    };
    WheelCollider* front = wheel("Front", 0.7f);
    WheelCollider* rear = wheel("Rear", -0.7f);
    auto* rider = root->AddComponent<BotRider>();
    return {root, body, front, rear, rider};
}

} // namespace engine::physics_testing
