/*
 * Assembles object trees in code and registers the builders as prefabs, so a bike, unit or car is
 * put together when its name is requested from the resources. Small helpers make the shared
 * pieces: model, rider, sensor and body. Each Build function then adds the components and stores
 * the pieces in their fields, which is how the gameplay classes find their model, animator and
 * sensors. Sensors and bodies work as a pair: a body sits on its own side's layer and the sensor's
 * mask names the opposite one, so both bikes must be changed together.
 */
#include "game/modes/Police/PoliceTemplates.h"

#include "game/modes/Police/AIPoliceMoto.h"
#include "game/modes/Police/CarPolice.h"
#include "game/modes/Police/Player.h"
#include "game/modes/Police/Police.h"
#include "game/modes/Police/PoliceStand.h"
#include "game/modes/Police/RiderAnimationHandle.h"
#include "game/modes/Police/SideUnitHandle.h"
#include "game/modes/Police/TriggerSideMoto.h"
#include "game/ride/Bike/MotorTemplates.h"
#include "game/ride/Utility/TemplateParts.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/animation_curve.h"
#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/light.h"
#include "engine/graphics/primitives.h"
#include "engine/io/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

#include <initializer_list>
#include <memory>

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

using template_parts::Child;
using template_parts::Part;

const Color kDark{0.1f, 0.1f, 0.1f, 1.0f};
const Color kWhite{0.92f, 0.92f, 0.95f, 1.0f};
const Color kBlue{0.1f, 0.2f, 0.7f, 1.0f};

// Builds a controller with one placeholder clip per name. Code starts these states by string, as
// PoliceStand does with "FallBackward", so a renamed state must be renamed there too.
std::shared_ptr<engine::AnimatorController> Controller(std::initializer_list<const char*> states)
{
    auto controller = std::make_shared<engine::AnimatorController>();
    // Each state holds the pose for a second, so the animator fades between them.
    for (const char* state : states) {
        auto clip = std::make_shared<engine::AnimationClip>(state);
        // The curve holds localScale.x at 1 from 0 to 1 s, which gives the clip its length without
        // changing the shape.
        clip->SetCurve("", "localScale.x", engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
        controller->AddState(state, clip);
    }
    return controller;
}

// A bike model (body and two wheels) under its own object, so the lean turns it alone.
GameObject* BikeModel(GameObject* root, Color paint)
{
    GameObject* model = Child("Model", root);
    Part(PrimitiveType::Cube, "Body", model, {0.0f, 0.55f, 0.0f}, {0.35f, 0.4f, 1.4f}, paint);
    for (float z : {-0.7f, 0.7f}) {
        GameObject* wheel
            = Part(PrimitiveType::Cylinder, "Wheel", model, {0.0f, 0.32f, z}, {0.64f, 0.06f, 0.64f}, kDark);
        // The cylinder's thin axis is y; a quarter turn about z lays it across the bike as the
        // axle. With a diameter of 0.64 and the centre at 0.32, the rim just meets the ground.
        wheel->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    }
    return model;
}

// A rider (a box torso) whose animator has the police riders' states and parameters.
RiderAnimationHandle* Rider(GameObject* parent, Color suit)
{
    GameObject* rider = Child("Rider", parent, {0.0f, 1.0f, -0.1f});
    Part(PrimitiveType::Cube, "Torso", rider, {0.0f, 0.3f, 0.0f}, {0.4f, 0.6f, 0.3f}, suit);
    auto controller = Controller({"Idle", "GetHitLeft", "GetHitRight", "FallForward"});
    using Type = engine::AnimatorControllerParameterType;
    // Parameters are looked up by name and type, so Speed and Lean must stay floats, and
    // AttackType and IdleType integers.
    for (const char* name : {"Speed", "Lean"}) {
        controller->AddParameter(name, Type::Float);
    }
    for (const char* name : {"AttackType", "IdleType"}) {
        controller->AddParameter(name, Type::Int);
    }
    controller->AddParameter("IsAttack", Type::Bool);
    auto* animator = rider->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    auto* handle = rider->AddComponent<RiderAnimationHandle>();
    handle->riderAnimator = animator;
    return handle;
}

SideUnitHandle* Sensor(GameObject* owner, int32_t targetLayer)
{
    auto* sensor = Child("Sensor", owner)->AddComponent<SideUnitHandle>();
    // The sensor takes a bit mask and not a layer number: layer 8 becomes 256 and layer 9 becomes
    // 512.
    sensor->layerTarget = 1 << targetLayer;
    return sensor;
}

// The body the other side's sensor hits: the bike's frame and rider, 0.4 wide and 3 long, on its
// layer (narrower than the bike's reach, so a sensor beside it starts outside it).
void Body(GameObject* object, int32_t layer)
{
    object->SetLayer(layer);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize({0.4f, 2.0f, 3.0f});
    // Raising the centre by half the height puts the box from the ground up to 2.
    box->SetCenter({0.0f, 1.0f, 0.0f});
}

} // namespace

GameObject* PoliceTemplates::BuildPlayerBike(const std::string& templateName)
{
    GameObject* root = GameObject::Create(templateName);
    // The officer's trigger reacts to this tag, so without it the player's bike would ride through
    // without knocking the officer over.
    root->SetTag("Motor");
    GameObject* model = BikeModel(root, kWhite);
    GameObject* spot = Child("Headlight", root, {0.0f, 0.8f, 0.75f});
    spot->AddComponent<engine::Light>();
    GameObject* pivot = Child("WheeliePivot", root);
    GameObject* handlebar
        = Part(PrimitiveType::Cube, "Handlebar", root, {0.0f, 0.95f, 0.55f}, {0.7f, 0.04f, 0.04f}, kDark);

    auto* bike = root->AddComponent<Player>();
    MotorTemplates::Author(*bike);
    // The trigger is given halfWidth and frontLength as they stand now, so values set on the bike
    // after this call would not reach it.
    MotorTemplates::AddContactTrigger(*root, bike->halfWidth, bike->frontLength);
    Body(root, kPlayerLayer);
    bike->spotLight = spot;
    bike->wheeliePos = pivot->transform();
    bike->handleWheelTrans = handlebar->transform();
    bike->motoModel = model->transform();
    bike->sideUnitHandle = Sensor(root, kUnitLayer);
    // Parented to the model, the rider leans with the bike, whereas the headlight, handlebar and
    // wheelie pivot hang on the root and don't follow the model's own rotation.
    bike->animatorRider = Rider(model, kDark);
    return root;
}

GameObject* PoliceTemplates::BuildUnit()
{
    GameObject* root = GameObject::Create(std::string(unitName));
    GameObject* model = BikeModel(root, kBlue);
    auto* police = root->AddComponent<Police>();
    // Replaces the class defaults of 2 and 17 with the size of this smaller model. The crash
    // trigger below is twice these values, 0.9 wide and 2.4 long, so keep them in step.
    police->halfWidth = 0.45f;
    police->frontLength = 1.2f;
    Body(root, kUnitLayer);
    police->motoModel = model->transform();
    police->aiPoliceMoto = root->AddComponent<AIPoliceMoto>();
    police->sideUnitHandle = Sensor(root, kPlayerLayer);
    // The unit and its driver share one sensor object, so a change to it through either is seen by
    // both.
    police->aiPoliceMoto->sideUnitHandle = police->sideUnitHandle;
    police->animatorRider = Rider(model, kBlue);

    GameObject* side = Child("SideTrigger", root);
    auto* sideBox = side->AddComponent<engine::BoxCollider>();
    sideBox->SetIsTrigger(true);
    // Reaches 1.5 to each side, enough to overlap a bike riding 1.2 away in the neighbouring lane.
    sideBox->SetSize({3.0f, 2.0f, 2.4f});
    sideBox->SetCenter({0.0f, 1.0f, 0.0f});
    police->triggerSidePlayer = side->AddComponent<TriggerSideMoto>();

    GameObject* crash = Child("CrashTrigger", root);
    auto* crashBox = crash->AddComponent<engine::BoxCollider>();
    crashBox->SetIsTrigger(true);
    crashBox->SetSize({0.9f, 1.5f, 2.4f});
    crashBox->SetCenter({0.0f, 0.75f, 0.0f});
    police->checkPoliceCrash = crash->AddComponent<CheckPoliceCrash>();
    return root;
}

CarPolice* PoliceTemplates::BuildCar()
{
    GameObject* object = GameObject::Create(std::string(carName));
    object->SetTag("TrafficVehicle");
    object->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 1.5f, 4.5f});
    Part(PrimitiveType::Cube, "Body", object, {0.0f, 0.9f, 0.0f}, {1.9f, 0.8f, 4.4f}, kWhite);
    Part(PrimitiveType::Cube, "Cabin", object, {0.0f, 1.55f, -0.3f}, {1.7f, 0.5f, 2.2f}, kDark);
    auto* car = object->AddComponent<CarPolice>();
    car->shadow = Child("Shadow", object, {0.6f, 0.01f, 0.4f})->transform();
    car->shadowHigh = Child("ShadowHigh", object, {0.6f, 0.01f, 0.4f})->transform();
    car->tr_light_ground = Child("LightGround", object)->transform();
    car->shortlight_left = Child("HeadLeft", object, {-0.7f, 0.9f, 2.2f})->transform();
    car->shortlight_right = Child("HeadRight", object, {0.7f, 0.9f, 2.2f})->transform();
    car->lightsForHighGfx.push_back(
        Part(PrimitiveType::Cube, "RainLamp", object, {0.0f, 1.85f, -0.3f}, {1.0f, 0.1f, 0.2f}, kBlue));
    // Wheels enter the list rear pair first, left before right within each pair.
    for (float z : {-1.4f, 1.4f}) {
        for (float x : {-0.95f, 0.95f}) {
            GameObject* wheel
                = Part(PrimitiveType::Cylinder, "Wheel", object, {x, 0.5f, z}, {1.0f, 0.1f, 1.0f}, kDark);
            wheel->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
            car->wheelsForHighGfx.push_back(wheel->transform());
        }
    }
    // Half the wheel's diameter of 1.0 above; change both together, along with the wheel height of
    // 0.5.
    car->wheelRadiusForHighGfx = 0.5f;

    GameObject* officer = Child("Officer", object);
    // The officer starts inactive, so it is neither seen nor hit until something activates it.
    officer->SetActive(false);
    auto* stand = officer->AddComponent<PoliceStand>();
    GameObject* figure
        = Part(PrimitiveType::Cube, "OfficerModel", officer, {0.0f, 0.9f, 0.0f}, {0.5f, 1.8f, 0.3f}, kBlue);
    // The animator sits on the child figure, while the trigger and rigidbody sit on the officer.
    // The animated fall therefore slides the figure alone, and the ragdoll push moves the whole
    // officer.
    stand->_animator = figure->AddComponent<engine::Animator>();
    stand->_animator->SetRuntimeAnimatorController(Controller({"Idle", "FallBackward"}));
    auto* trigger = officer->AddComponent<engine::BoxCollider>();
    trigger->SetSize({1.0f, 2.0f, 1.0f});
    trigger->SetCenter({0.0f, 1.0f, 0.0f});
    trigger->SetIsTrigger(true);
    stand->_collider = trigger;
    stand->_rigidbody = officer->AddComponent<engine::Rigidbody>();
    // A kinematic body would ignore the ragdoll impulse.
    stand->_rigidbody->SetIsKinematic(false);
    // The officer's own collider is a trigger and can't rest on the road, so gravity would pull
    // the body through it.
    stand->_rigidbody->SetUseGravity(false);
    // The mass sets the push: an impulse of 250 on 50 gives a speed of 5 along z.
    stand->_rigidbody->SetMass(50.0f);
    car->policeStand = stand;
    return car;
}

void PoliceTemplates::RegisterBikes(const std::vector<std::string>& bikeNames)
{
    for (const std::string& name : bikeNames) {
        // The lambda copies the name because it runs later, when the loop's reference may no
        // longer be valid. The folder prefix is only part of the key; the built object carries the
        // bare name.
        engine::Resources::RegisterPrefab(
            std::string(bikeFolder) + name, [name] { return BuildPlayerBike(name); });
    }
}

void PoliceTemplates::RegisterUnits()
{
    engine::Resources::RegisterPrefab(std::string(unitName), [] { return BuildUnit(); });
    // BuildCar returns the car component, so its game object is passed on as the prefab.
    engine::Resources::RegisterPrefab(std::string(carName), [] { return BuildCar()->gameObject(); });
}
