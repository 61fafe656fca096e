/*
 * Builds a bike's object tree in code and registers a prefab factory for each template name. Build
 * makes the visible parts, adds the MotorMover, has Author fill in its values and then sizes the
 * contact trigger from them, so Author must come before AddContactTrigger. Lamp, pivot, handlebar
 * and hands are handed to the MotorMover last, as its links to the tree.
 */
#include "game/ride/Bike/MotorTemplates.h"

#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Utility/TemplateParts.h"

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/light.h"
#include "engine/graphics/primitives.h"
#include "engine/io/resources.h"
#include "engine/physics/box_collider.h"

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

using template_parts::Part;

} // namespace

void MotorTemplates::Author(MotorMover& bike)
{
    // Index 0 and 1 do not drive (1 is neutral). With w = 16.5 × km/h the gearbox shifts up from
    // gear i once its ratio exceeds 11900 / w: at 45, 66, 90, 120 and 160 km/h; the top gear
    // over-revs only beyond 240 km/h.
    bike.GearRatio = {0.0f, 0.0f, 16.0f, 11.0f, 8.0f, 6.0f, 4.5f, 3.0f};
    // A motorbike with its rider is about 0.9 wide and reaches 1.2 ahead of its reference point.
    bike.halfWidth = 0.45f;
    bike.frontLength = 1.2f;
    bike.hasRevLimiter = true;
    bike.digitalIndicatorColorDay = Color{0.1f, 0.1f, 0.1f, 1.0f};
    bike.digitalIndicatorColorNight = Color{0.3f, 0.9f, 1.0f, 1.0f};
}

engine::BoxCollider* MotorTemplates::AddContactTrigger(GameObject& bike, float halfWidth, float frontLength)
{
    constexpr float kHeight = 1.2f;
    auto* box = bike.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // The half extents are doubled: 0.45 and 1.2 give a box 0.9 wide and 2.4 long. Raising the
    // centre by half the height puts its bottom at the root's y = 0.
    box->SetSize({halfWidth * 2.0f, kHeight, frontLength * 2.0f});
    box->SetCenter({0.0f, kHeight * 0.5f, 0.0f});
    return box;
}

GameObject* MotorTemplates::Build(const std::string& templateName)
{
    GameObject* root = GameObject::Create(templateName);
    root->SetTag("Motor");
    const Color paint{0.8f, 0.15f, 0.15f, 1.0f};
    const Color dark{0.1f, 0.1f, 0.1f, 1.0f};
    Part(PrimitiveType::Cube, "Body", root, {0.0f, 0.55f, 0.0f}, {0.35f, 0.4f, 1.4f}, paint);
    for (float z : {-0.7f, 0.7f}) {
        GameObject* wheel
            = Part(PrimitiveType::Cylinder, "Wheel", root, {0.0f, 0.32f, z}, {0.64f, 0.06f, 0.64f}, dark);
        // The turn about z lays the cylinder's axis across the bike, as an axle. The wheel's
        // centre height of 0.32 is half its 0.64 scale, so it rests on y = 0.
        wheel->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    }
    GameObject* handlebar
        = Part(PrimitiveType::Cube, "Handlebar", root, {0.0f, 0.95f, 0.55f}, {0.7f, 0.04f, 0.04f}, dark);
    // Both hands are children of the handlebar, so they follow when handleWheelTrans turns.
    GameObject* leftHand
        = Part(PrimitiveType::Cube, "LeftHand", handlebar, {-0.45f, 0.0f, 0.0f}, {0.12f, 2.0f, 2.0f}, dark);
    GameObject* rightHand
        = Part(PrimitiveType::Cube, "RightHand", handlebar, {0.45f, 0.0f, 0.0f}, {0.12f, 2.0f, 2.0f}, dark);

    GameObject* spot = GameObject::Create("Headlight");
    spot->transform()->SetParent(root->transform(), false);
    spot->transform()->SetLocalPosition({0.0f, 0.8f, 0.75f});
    spot->AddComponent<engine::Light>();
    GameObject* pivot = GameObject::Create("WheeliePivot");
    pivot->transform()->SetParent(root->transform(), false);

    auto* bike = root->AddComponent<MotorMover>();
    Author(*bike);
    AddContactTrigger(*root, bike->halfWidth, bike->frontLength);
    bike->spotLight = spot;
    bike->wheeliePos = pivot->transform();
    bike->handleWheelTrans = handlebar->transform();
    bike->leftHandMesh = leftHand;
    bike->rightHandMesh = rightHand;
    return root;
}

void MotorTemplates::Register(const std::vector<std::string>& templateNames)
{
    for (const std::string& name : templateNames) {
        // The lambda copies the name, so the factory can still run after the loop and the caller's
        // list are gone. The folder is turned into a string first because a string_view cannot
        // portably be joined to a string with +.
        engine::Resources::RegisterPrefab(std::string(folder) + name, [name] { return Build(name); });
    }
}
