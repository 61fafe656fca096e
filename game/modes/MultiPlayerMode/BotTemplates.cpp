/*
 * Assembles the bot bike and the rider in code, from primitives, colliders and components, and
 * registers builder functions for them with the resources. Register gives each row of the Authored
 * table a path and a closure; the closure runs BuildBike, which picks the kind's row and copies
 * its numbers into a CarController. BuildRider takes no kind, so one figure serves all bikes. The
 * references set here are the ones CarController, CarDriver and CarShadowController work through
 * at run time, so parts and links have to change together.
 */
#include "game/modes/MultiPlayerMode/BotTemplates.h"

#include "game/modes/MultiPlayerMode/BikeSpawner.h"
#include "game/modes/MultiPlayerMode/BikeTemplateList.h"
#include "game/modes/MultiPlayerMode/CarController.h"
#include "game/modes/MultiPlayerMode/CarDriver.h"
#include "game/modes/MultiPlayerMode/CarRaceIA.h"
#include "game/ride/Utility/TemplateParts.h"
#include "game/ride/Weather/CarLights.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/color.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitives.h"
#include "engine/io/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

#include <memory>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::Primitives;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

using template_parts::Child;
using template_parts::Part;

// The switch has no default label, so a compiler that warns about unhandled enumerators will point
// here when a kind is added. White is the result for a value that matches no case.
Color PaintOf(eBike kind)
{
    switch (kind) {
    case eBike::Scooter:
        return {0.9f, 0.9f, 0.2f, 1.0f};
    case eBike::Roadster:
        return {0.2f, 0.4f, 0.9f, 1.0f};
    case eBike::Trail:
        return {0.3f, 0.8f, 0.3f, 1.0f};
    case eBike::Tourer:
        return {0.6f, 0.6f, 0.65f, 1.0f};
    case eBike::Hyper:
        return {0.95f, 0.45f, 0.1f, 1.0f};
    }
    return Color::white;
}

// The parameter names have to match those CarDriver sets, and the -1 start of "vel" is the value
// CarDriver eases towards at a standstill. No transitions are added: the victory state is entered
// by a direct Play from CarDriver::Update.
std::shared_ptr<engine::AnimatorController> RiderController()
{
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("dir", engine::AnimatorControllerParameterType::Float, 0.0f);
    controller->AddParameter("vel", engine::AnimatorControllerParameterType::Float, -1.0f);
    controller->AddState("Ride", nullptr);
    controller->AddState(CarDriver::kVictoryState, nullptr);
    controller->SetDefaultState("Ride");
    return controller;
}

} // namespace

// Rows are filled by position, so they must follow the field order of Values: the Scooter row
// reads force 250, brake 12, lateral speed 4, steering rate 1.5, share at rest 0.4, wheel radius
// 0.28. The table is static, so the returned reference stays valid.
const std::array<BotTemplates::Values, 5>& BotTemplates::Authored()
{
    // The automatic gearbox shifts through every gear between idle and the rev limit; heavier
    // kinds pull harder and steer slower.
    static constexpr std::array<Values, 5> kValues{{
        {eBike::Scooter, {4.0f, 3.0f, 2.3f, 1.8f, 1.5f}, 250.0f, 12.0f, 4.0f, 1.5f, 0.4f, 0.28f},
        {eBike::Roadster, {3.6f, 2.6f, 2.0f, 1.6f, 1.3f}, 350.0f, 14.0f, 4.5f, 1.4f, 0.4f, 0.32f},
        {eBike::Trail, {3.8f, 2.8f, 2.1f, 1.7f, 1.4f}, 380.0f, 13.0f, 5.0f, 1.6f, 0.45f, 0.34f},
        {eBike::Tourer, {3.2f, 2.4f, 1.9f, 1.5f, 1.2f}, 450.0f, 16.0f, 4.5f, 1.2f, 0.35f, 0.33f},
        {eBike::Hyper, {3.0f, 2.2f, 1.7f, 1.4f, 1.15f}, 520.0f, 18.0f, 5.5f, 1.8f, 0.4f, 0.31f},
    }};
    return kValues;
}

GameObject* BotTemplates::BuildBike(eBike kind)
{
    // The first row is the fallback, so a kind without a row still gets a complete bike, with the
    // Scooter's numbers.
    const Values* values = &Authored()[0];
    for (const Values& entry : Authored()) {
        if (entry.kind == kind) {
            values = &entry;
        }
    }
    GameObject* root = GameObject::Create("Moto" + engine::EnumName(kind));
    root->SetTag(BikeSpawner::kBotTag);
    const Color dark{0.1f, 0.1f, 0.1f, 1.0f};
    Part(PrimitiveType::Cube, "Body", root, {0.0f, 0.55f, 0.0f}, {0.35f, 0.4f, 1.4f}, PaintOf(kind));
    auto* body = root->AddComponent<engine::BoxCollider>();
    body->SetIsTrigger(true);
    body->SetSize({0.9f, 1.2f, 2.0f});
    body->SetCenter({0.0f, 0.6f, 0.0f});
    auto* rigidbody = root->AddComponent<engine::Rigidbody>();
    // CarController writes the body's velocity itself on each racing step; gravity or drag would
    // change that speed between two writes.
    rigidbody->SetUseGravity(false);
    rigidbody->SetAngularDrag(0.0f);
    rigidbody->SetDrag(0.0f);

    // Wheel colliders and visible wheels, front and rear.
    Wheel wheels[2];
    // Index 0 is the front wheel and 1 the rear. The holder and the visible wheel start at the
    // same point, one radius above the root, so a wheel of radius 0.32 touches height 0.
    for (int i = 0; i < 2; ++i) {
        const float z = i == 0 ? 0.7f : -0.7f;
        GameObject* holder
            = Child(i == 0 ? "WheelColliderF" : "WheelColliderR", root, {0.0f, values->wheelRadius, z});
        auto* collider = holder->AddComponent<engine::WheelCollider>();
        collider->SetRadius(values->wheelRadius);
        collider->SetSuspensionDistance(0.1f);
        const float d = values->wheelRadius * 2.0f;
        GameObject* shown = Part(PrimitiveType::Cylinder, i == 0 ? "WheelF" : "WheelR", root,
            {0.0f, values->wheelRadius, z}, {d, 0.06f, d}, dark);
        // The cylinder is thin along y, so a quarter turn about z lays its axis across the bike.
        shown->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        wheels[i].collider = collider;
        wheels[i].transform = shown->transform();
        wheels[i].isFront = i == 0;
    }
    GameObject* handlebar
        = Part(PrimitiveType::Cube, "Handlebar", root, {0.0f, 0.95f, 0.55f}, {0.7f, 0.04f, 0.04f}, dark);
    GameObject* tagPoint = Child("NameTagPoint", root, {0.0f, 1.6f, 0.0f});

    // Front light and its flare stand-in, switched by the weather.
    GameObject* lamp = Child("FrontLight", root, {0.0f, 0.8f, 0.75f});
    auto* light = lamp->AddComponent<engine::Light>();
    GameObject* shadowHolder = Child("Shadow", root, {0.0f, 0.01f, 0.0f});
    auto* shadow = shadowHolder->AddComponent<CarShadowController>();
    // The mesh is a child of the object that carries CarShadowController. Hiding the shadow
    // switches off this child alone, which leaves the controller's Update running to show it
    // again.
    GameObject* shadowMesh = Part(PrimitiveType::Plane, "ShadowMesh", shadowHolder, Vector3::zero,
        {0.08f, 1.0f, 0.2f}, Color{0.0f, 0.0f, 0.0f, 0.5f});
    shadow->_mesh = shadowMesh->GetComponent<engine::MeshRenderer>();

    auto* controller = root->AddComponent<CarController>();
    controller->_carType = kind;
    controller->_collider = body;
    controller->_Volante = handlebar->transform();
    controller->wheelF = wheels[0];
    controller->wheelR = wheels[1];
    // The ratios are copied, so whatever a bike's engine does with its list leaves the shared
    // table unchanged.
    controller->engine.gearRatios.assign(values->gearRatios.begin(), values->gearRatios.end());
    controller->engine.SetForce(values->force);
    controller->breakSystem._breakForce = values->breakForce;
    controller->handling._handlingMaxSpeed = values->handlingMaxSpeed;
    controller->handling.SetHandlingAcceleration(values->handlingAcceleration);
    // The curve's input is the share of top speed. With 0.4 at rest, a bike at half its top speed
    // gets 0.7 of its lateral speed.
    controller->_handlingCurve = engine::AnimationCurve::Linear(0.0f, values->handlingAtRest, 1.0f, 1.0f);
    controller->positionCurve = tagPoint->transform();
    root->AddComponent<CarRaceIA>();
    auto* lights = root->AddComponent<CarLights>();
    lights->frontLights.emplace_back(light);
    lights->_carController = controller;
    return root;
}

GameObject* BotTemplates::BuildRider()
{
    GameObject* root = GameObject::Create("DriverFemale2");
    root->SetTag(BikeSpawner::kRiderTag);
    auto* driver = root->AddComponent<CarDriver>();
    GameObject* figure = Child("Rider", root, {0.0f, 0.9f, -0.1f});
    auto* animator = figure->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(RiderController());
    const Color gloves{0.15f, 0.15f, 0.15f, 1.0f};
    GameObject* torso = Part(PrimitiveType::Cube, "Torso", figure, Vector3::zero, {0.4f, 0.6f, 0.3f}, gloves);
    auto* mesh = torso->GetComponent<engine::MeshRenderer>();
    // The order is a contract with CarDriver::Start, which puts its glove, helmet and body
    // textures on materials 0, 1 and 2 by index.
    mesh->SetSharedMaterials({Primitives::LitMaterial(gloves, "Gloves"),
        Primitives::LitMaterial(Color{0.9f, 0.9f, 0.9f, 1.0f}, "Helmet"),
        Primitives::LitMaterial(Color{0.2f, 0.2f, 0.6f, 1.0f}, "Body")});
    Part(PrimitiveType::Sphere, "Helmet", figure, {0.0f, 0.45f, 0.05f}, {0.3f, 0.3f, 0.3f}, Color::white);
    driver->_animador = animator;
    driver->_skinnedMeshRenderer = mesh;
    return root;
}

void BotTemplates::Register()
{
    for (const Values& entry : Authored()) {
        const eBike kind = entry.kind;
        // The path comes from the same BikePath that getBike loads from, so the two cannot drift
        // apart. Registration has to come before the first load that relies on it. Each closure
        // holds its own copy of the kind.
        engine::Resources::RegisterPrefab(
            BikeTemplateList::BikePath(kind), [kind] { return BuildBike(kind); });
    }
    engine::Resources::RegisterPrefab(BikeTemplateList::kDriverPath, [] { return BuildRider(); });
}
