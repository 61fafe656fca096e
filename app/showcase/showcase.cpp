/*
 * Builds a demonstration scene: a bike standing on an evening road with traffic, lamps, smoke and
 * speed lines around it, and a small interface on top. BuildShowcase runs the builders in turn,
 * and the bike comes before the speed lines and the camera because both are placed from its
 * position. The constants for lanes, bike and camera are shared, so the detail of round parts is
 * worked out for the view the camera will really have. After that small behaviours keep things
 * moving: cars drive and wrap round, the bend of the world changes and the bike rocks.
 */
#include "app/showcase/showcase.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/curved_world.h"
#include "engine/graphics/lens_flare.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system_renderer.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/shaders.h"
#include "engine/graphics/sprite.h"
#include "engine/particles/particle_system.h"
#include "engine/render/canvas_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_module.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"

#include <cmath>
#include <memory>
#include <string>

namespace lanesplit {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Primitives;
using engine::PrimitiveType;
using engine::Quaternion;
using engine::Vector3;

constexpr float kLaneWidth = 3.5f;
constexpr int kLanes = 4;
// The road runs along z from -30 to 390; CarMover wraps cars by the same two numbers.
constexpr float kRoadStart = -30.0f;
constexpr float kRoadLength = 420.0f;

// Gives the x of a lane's centre, with the lanes spread evenly about x = 0. For four lanes, lane 0
// lies at (0 - 1.5) * 3.5 = -5.25, then come -1.75, 1.75 and 5.25.
float LaneX(int lane)
{
    return (static_cast<float>(lane) - (kLanes - 1) * 0.5f) * kLaneWidth;
}

// The bike stands still and the camera sits behind it, seeing the scene in a 1280 x 720 window:
// round parts are cut into as many segments as their size on that screen needs.
const Vector3 kBikePosition(LaneX(2) + 1.2f, 0.0f, 0.0f);
// BuildCamera places the camera with this offset and DistanceFromCamera measures with it, so a
// change here moves the view and the cutting of round parts together.
const Vector3 kCameraOffset(-0.6f, 2.3f, -5.8f);
constexpr float kFieldOfView = 62.0f;
constexpr float kScreenHeight = 720.0f;
// Cars come and go; their round parts are cut for this distance.
constexpr float kCarViewDistance = 12.0f;

// Uses the constants and not the camera object, which is built only after the road, the cars and
// the bike have asked for their distances.
float DistanceFromCamera(Vector3 at)
{
    return Vector3::Distance(kBikePosition + kCameraOffset, at);
}

// Emissive lamps and lights look the same lit or not: they are drawn unlit, in the colour they glow.
std::shared_ptr<Material> Glow(Color color, const std::string& name)
{
    auto material = std::make_shared<Material>(std::string(engine::Shaders::unlitColor), name);
    material->SetColor(color);
    return material;
}

// Flat, far and thin things take their light per vertex.
std::shared_ptr<Material> VertexLit(Color color, const std::string& name)
{
    auto material = std::make_shared<Material>(std::string(engine::Shaders::vertexLit), name);
    material->SetColor(color);
    return material;
}

// Spins slowly so that a scripted session can see time pass in the dumped state.
class Spinner : public engine::Behaviour {
public:
    void Update() override
    {
        // The angle grows by 45 a second, and the sine of a twentieth of it tilts the first child
        // between -2 and 2 degrees: 2.25 radians a second, a full swing in about 2.8 seconds. The
        // object needs a child by its first Update, and that child's other two angles are held at
        // zero.
        angle_ += 45.0f * engine::Time::deltaTime();
        transform()->GetChild(0)->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 2.0f * std::sin(angle_ * 0.05f)));
    }

private:
    float angle_ = 0.0f;
};

// Drives a car along its lane and brings it round again at the far end of the road.
class CarMover : public engine::Behaviour {
public:
    // Units a second along world z, whichever way the car faces; negative for oncoming traffic.
    float speed = 10.0f;

    void Update() override
    {
        Vector3 at = transform()->position();
        at.z += speed * engine::Time::deltaTime();
        // A car beyond 390 starts again at -25, and an oncoming one below -25 starts again at 390.
        // Both tests are strict, so a car put exactly on a limit is not sent back at once. The 5
        // units of margin keep a car 4.2 long from hanging over the start of the road.
        if (at.z > kRoadStart + kRoadLength) {
            at.z = kRoadStart + 5.0f;
        } else if (at.z < kRoadStart + 5.0f) {
            at.z = kRoadStart + kRoadLength;
        }
        transform()->SetPosition(at);
    }
};

// Eases the bend between gentle curves so the road keeps changing.
class BendDriver : public engine::Behaviour {
public:
    void Update() override
    {
        // Looked up on its own object, so the controller has to sit beside this behaviour, as
        // BuildCamera arranges.
        auto* bend = GetComponent<engine::CurvedWorldController>();
        const float t = engine::Time::time();
        // The horizontal bend stays between 0.6 and 1.2 and the vertical one between -0.25 and
        // -0.05, so neither changes sign. Their periods of about 16 and 23 seconds differ, which
        // keeps the pair from repeating soon. Both follow from the time alone, so the frame rate
        // does not alter the curve.
        bend->SetHorizontalBendSize(0.9f + 0.3f * std::sin(t * 0.4f));
        bend->SetVerticalBendSize(-0.15f + 0.1f * std::sin(t * 0.27f));
    }
};

// A primitive under `parent`, seen from about `seenFrom` metres (round parts are cut to fit).
GameObject* Part(GameObject* parent, PrimitiveType type, const std::string& name, Vector3 position,
    Vector3 scale, const std::shared_ptr<Material>& material, float seenFrom, Vector3 euler = Vector3::zero)
{
    // Round primitives stand along y, so x and z give the width across: a wheel scaled (0.7, 0.12,
    // 0.7) has the radius 0.35. The larger of the two is taken, so a flattened part gets enough
    // segments for its wide side.
    const float radius = 0.5f * engine::Mathf::Max(scale.x, scale.z);
    const int32_t segments = Primitives::SegmentsFor(radius, seenFrom, kFieldOfView, kScreenHeight);
    GameObject* part = Primitives::CreatePrimitive(type, name, material, segments);
    // Attached without keeping its world placement; position, scale and angles set next are all
    // relative to the parent.
    part->transform()->SetParent(parent->transform(), false);
    part->transform()->SetLocalPosition(position);
    part->transform()->SetLocalScale(scale);
    part->transform()->SetLocalEulerAngles(euler);
    return part;
}

void BuildSky()
{
    auto sky = std::make_shared<Material>(std::string(engine::Shaders::skyGradient), "Evening Sky");
    sky->SetColor("_TopColor", Color(0.10f, 0.16f, 0.36f, 1.0f));
    sky->SetColor("_HorizonColor", Color(0.95f, 0.62f, 0.42f, 1.0f));
    sky->SetColor("_BottomColor", Color(0.20f, 0.16f, 0.18f, 1.0f));
    sky->SetFloat("_Exponent", 0.6f);
    engine::RenderSettings::SetSkybox(sky);
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    // Close to the horizon colour of the sky, so that distant things fade into it. The fog is full
    // at 125, long before the road ends at 390 or the camera's far plane cuts at 600.
    engine::RenderSettings::SetFogColor(Color(0.92f, 0.60f, 0.42f, 1.0f));
    engine::RenderSettings::SetFogStartDistance(15.0f);
    engine::RenderSettings::SetFogEndDistance(125.0f);
    engine::RenderSettings::SetAmbientLight(Color(0.34f, 0.30f, 0.36f, 1.0f));

    GameObject* sun = GameObject::Create("Directional light");
    // Turned 196 degrees, 16 past straight back, and tipped down by 10, the light shines towards
    // the camera, so the sun stands low ahead of the bike.
    sun->transform()->SetRotation(Quaternion::Euler(10.0f, 196.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Directional);
    light->SetColor(Color(1.0f, 0.82f, 0.62f, 1.0f));
    light->SetIntensity(0.9f);

    // The flare sits far away towards the sun, beyond the far clip plane.
    GameObject* flare = GameObject::Create("Lens Flare");
    // forward is the way the light travels, so its opposite points to the sun. Taking it from the
    // light keeps the flare in line when the sun is turned.
    flare->transform()->SetPosition(-sun->transform()->forward() * 20000.0f);
    auto* glow = flare->AddComponent<engine::LensFlare>();
    glow->SetColor(Color(1.0f, 0.78f, 0.52f, 1.0f));
    glow->SetBrightness(0.9f);
}

void BuildRoad()
{
    GameObject* road = GameObject::Create("Road");
    road->transform()->SetPosition(Vector3(0.0f, 0.0f, kRoadStart));
    // Matte: the road fills half the screen, and a gloss on it gave no more than a faint glare
    // towards the sun, for a tenth of the frame's shading (a highlight for each of its pixel lights).
    auto asphalt = Primitives::LitMaterial(Color(0.22f, 0.22f, 0.24f, 1.0f), "Asphalt");
    auto marks = Primitives::LitMaterial(Color(0.92f, 0.92f, 0.86f, 1.0f), "Road Marks");
    engine::RoadStripOptions options;
    options.laneCount = kLanes;
    options.laneWidth = kLaneWidth;
    // In pieces, so that each is lit only by the lamps near it (and pieces behind the camera are
    // culled). A piece's length is a whole number of dash periods and segments.
    constexpr float kPiece = 36.0f;
    // 420 / 36 is not whole: eleven full pieces are followed by a twelfth at 396, which Min cuts
    // to 24 so that the road ends where kRoadLength says.
    for (float at = 0.0f; at < kRoadLength; at += kPiece) {
        options.length = engine::Mathf::Min(kPiece, kRoadLength - at);
        GameObject* piece = GameObject::Create("Road Piece");
        piece->transform()->SetParent(road->transform(), false);
        piece->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, at));
        piece->AddComponent<engine::MeshFilter>()->SetSharedMesh(Primitives::RoadStrip(options));
        // The order matters: asphalt goes to the strip's first submesh and the marks to its
        // second.
        piece->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({asphalt, marks});
    }

    // Four lanes of 3.5 give 7 to each side, plus the shoulder width the options came with. Verges
    // and lamps are placed from this edge.
    const float roadHalf = kLanes * kLaneWidth * 0.5f + options.shoulderWidth;
    auto ground = VertexLit(Color(0.36f, 0.42f, 0.24f, 1.0f), "Verge");
    for (const float side : {-1.0f, 1.0f}) {
        GameObject* verge = GameObject::Create(side < 0.0f ? "Verge Left" : "Verge Right");
        // A verge is 120 wide and its centre lies 60 beyond the road's edge, so the two meet
        // there. It lies 0.02 lower, which keeps the surfaces from fighting for the same depth.
        verge->transform()->SetPosition(
            Vector3(side * (roadHalf + 60.0f), -0.02f, kRoadStart + kRoadLength * 0.5f));
        // The material is lit at the vertices, and 105 divisions over a length of 420 give a row
        // of them every 4 units for the light to change along.
        verge->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            Primitives::Plane(120.0f, kRoadLength, 4, 105));
        verge->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(ground);
    }

    // Street lamps on both sides; the nearest ones light the road.
    auto pole = VertexLit(Color(0.30f, 0.31f, 0.34f, 1.0f), "Lamp Pole");
    auto bulb = Glow(Color(1.0f, 0.97f, 0.8f, 1.0f), "Lamp");
    for (int i = 0; i < 12; ++i) {
        // Even lamps stand on the left and odd ones on the right, 18 units further on each time,
        // from z = 6 to z = 204. Offsets multiplied by -side point back over the road.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        GameObject* lamp = GameObject::Create("Lamp " + std::to_string(i));
        const Vector3 foot(side * (roadHalf + 0.8f), 0.0f, 6.0f + 18.0f * static_cast<float>(i));
        lamp->transform()->SetPosition(foot);
        // Measured to a point 4 above the foot, so that one distance serves pole, arm and bulb.
        const float seenFrom = DistanceFromCamera(foot + Vector3(0.0f, 4.0f, 0.0f));
        Part(lamp, PrimitiveType::Cylinder, "Pole", Vector3(0.0f, 2.5f, 0.0f), Vector3(0.16f, 2.5f, 0.16f),
            pole, seenFrom);
        Part(lamp, PrimitiveType::Cube, "Arm", Vector3(-side * 0.9f, 5.0f, 0.0f), Vector3(1.9f, 0.12f, 0.2f),
            pole, seenFrom);
        Part(lamp, PrimitiveType::Sphere, "Bulb", Vector3(-side * 1.7f, 4.85f, 0.0f),
            Vector3(0.45f, 0.3f, 0.45f), bulb, seenFrom);
        // Lamps 0 to 5, up to z = 96, carry a real light, hung a little below the bulb; the others
        // only show their unlit glowing bulb. With a range of 16 and a spacing of 18, the pools of
        // neighbouring lamps overlap along the road.
        if (i < 6) {
            GameObject* glow = GameObject::Create("Lamp Light");
            glow->transform()->SetParent(lamp->transform(), false);
            glow->transform()->SetLocalPosition(Vector3(-side * 1.7f, 4.5f, 0.0f));
            auto* light = glow->AddComponent<engine::Light>();
            light->SetType(engine::LightType::Point);
            light->SetColor(Color(1.0f, 0.8f, 0.5f, 1.0f));
            light->SetIntensity(3.0f);
            light->SetRange(16.0f);
        }
    }
}

// Builds the car facing +z, head lights in front, and leaves the driving to a CarMover. Paint and
// the other materials are made anew for each car.
GameObject* BuildCar(const std::string& name, Color paint, Vector3 position, float speed)
{
    GameObject* car = GameObject::Create(name);
    car->transform()->SetPosition(position);
    // The mover goes by world z and does not turn the car, so an oncoming one is turned here to
    // drive with its head lights in front.
    if (speed < 0.0f) {
        car->transform()->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    }
    car->AddComponent<CarMover>()->speed = speed;
    auto body = Primitives::LitMaterial(paint, name + " Paint");
    body->SetFloat("_Glossiness", 0.6f);
    auto glass = Primitives::LitMaterial(Color(0.12f, 0.14f, 0.18f, 1.0f), "Glass");
    glass->SetFloat("_Glossiness", 0.8f);
    auto tyre = Primitives::LitMaterial(Color(0.06f, 0.06f, 0.06f, 1.0f), "Tyre");
    auto tail = Glow(Color(1.0f, 0.07f, 0.07f, 1.0f), "Tail Light");
    auto head = Glow(Color(1.0f, 1.0f, 0.9f, 1.0f), "Head Light");
    constexpr float seenFrom = kCarViewDistance;
    Part(car, PrimitiveType::Cube, "Body", Vector3(0.0f, 0.65f, 0.0f), Vector3(1.8f, 0.7f, 4.2f), body,
        seenFrom);
    Part(car, PrimitiveType::Cube, "Cabin", Vector3(0.0f, 1.25f, -0.3f), Vector3(1.6f, 0.55f, 2.2f), glass,
        seenFrom);
    for (const float x : {-0.82f, 0.82f}) {
        for (const float z : {-1.35f, 1.35f}) {
            // Turned by 90 degrees about z, so that the cylinder's axis lies across the car. The
            // centre is 0.35 high, the same as the radius, so the wheel just touches the road.
            Part(car, PrimitiveType::Cylinder, "Wheel", Vector3(x, 0.35f, z), Vector3(0.7f, 0.12f, 0.7f),
                tyre, seenFrom, Vector3(0.0f, 0.0f, 90.0f));
        }
        // The body reaches to 4.2 / 2 = 2.1 from the centre. A lamp at 2.11 with a depth of 0.04
        // ends at 2.13, so it shows 0.03 outside the paint instead of vanishing in it.
        Part(car, PrimitiveType::Cube, "Tail", Vector3(x * 0.85f, 0.8f, -2.11f), Vector3(0.35f, 0.15f, 0.04f),
            tail, seenFrom);
        Part(car, PrimitiveType::Cube, "Head", Vector3(x * 0.85f, 0.7f, 2.11f), Vector3(0.35f, 0.15f, 0.04f),
            head, seenFrom);
    }
    return car;
}

void BuildTraffic()
{
    const Color paints[] = {{0.75f, 0.10f, 0.10f, 1.0f}, {0.12f, 0.32f, 0.75f, 1.0f},
        {0.90f, 0.90f, 0.92f, 1.0f}, {0.95f, 0.70f, 0.10f, 1.0f}, {0.15f, 0.55f, 0.30f, 1.0f},
        {0.20f, 0.20f, 0.22f, 1.0f}, {0.55f, 0.20f, 0.60f, 1.0f}, {0.85f, 0.40f, 0.15f, 1.0f}};
    // Two lanes each way: oncoming on the left, ours on the right.
    const int lanes[] = {2, 3, 3, 2, 0, 1, 0, 1};
    const float starts[] = {22.0f, 14.0f, 55.0f, 90.0f, 40.0f, 75.0f, 140.0f, 190.0f};
    const float speeds[] = {6.0f, 3.0f, 8.0f, 5.0f, -14.0f, -11.0f, -16.0f, -12.0f};
    for (int i = 0; i < 8; ++i) {
        BuildCar("Car " + std::to_string(i), paints[i], Vector3(LaneX(lanes[i]), 0.0f, starts[i]), speeds[i]);
    }
}

GameObject* BuildBike()
{
    GameObject* bike = GameObject::Create("Bike");
    bike->transform()->SetPosition(kBikePosition);
    bike->AddComponent<Spinner>();
    // Has to be the bike's first child, because Spinner tilts child 0. The parts, the headlight
    // and the smoke hang under it and rock along, while the bike object itself stays upright as
    // the reference for the camera and the bend.
    GameObject* frame = GameObject::Create("Frame");
    frame->transform()->SetParent(bike->transform(), false);

    auto paint = Primitives::LitMaterial(Color(0.05f, 0.45f, 0.85f, 1.0f), "Bike Paint");
    paint->SetFloat("_Glossiness", 0.7f);
    auto metal = Primitives::LitMaterial(Color(0.55f, 0.56f, 0.6f, 1.0f), "Chrome");
    metal->SetFloat("_Glossiness", 0.9f);
    auto tyre = Primitives::LitMaterial(Color(0.05f, 0.05f, 0.05f, 1.0f), "Bike Tyre");
    auto suit = Primitives::LitMaterial(Color(0.15f, 0.15f, 0.17f, 1.0f), "Rider Suit");
    auto helmet = Primitives::LitMaterial(Color(0.9f, 0.2f, 0.1f, 1.0f), "Helmet");
    helmet->SetFloat("_Glossiness", 0.8f);
    auto lamp = Glow(Color(1.0f, 1.0f, 0.92f, 1.0f), "Bike Lamp");
    auto brake = Glow(Color(1.0f, 0.12f, 0.07f, 1.0f), "Bike Brake Light");
    // About 6.0 units: from the camera to this point it is 0.6 across, 1.5 down and 5.8 ahead. All
    // parts of the bike are cut for this one distance.
    const float seenFrom = DistanceFromCamera(kBikePosition + Vector3(0.0f, 0.8f, 0.0f));

    for (const float z : {-0.75f, 0.75f}) {
        Part(frame, PrimitiveType::Cylinder, "Wheel", Vector3(0.0f, 0.33f, z), Vector3(0.66f, 0.07f, 0.66f),
            tyre, seenFrom, Vector3(0.0f, 0.0f, 90.0f));
        // Slightly thicker than the wheel, 0.08 against 0.07, so that it stands out on both sides
        // and can be seen.
        Part(frame, PrimitiveType::Cylinder, "Hub", Vector3(0.0f, 0.33f, z), Vector3(0.3f, 0.08f, 0.3f),
            metal, seenFrom, Vector3(0.0f, 0.0f, 90.0f));
    }
    Part(frame, PrimitiveType::Cube, "Tank", Vector3(0.0f, 0.72f, 0.2f), Vector3(0.34f, 0.3f, 0.8f), paint,
        seenFrom);
    Part(frame, PrimitiveType::Cube, "Seat", Vector3(0.0f, 0.78f, -0.45f), Vector3(0.28f, 0.12f, 0.6f), suit,
        seenFrom);
    Part(frame, PrimitiveType::Cube, "Engine", Vector3(0.0f, 0.45f, 0.05f), Vector3(0.3f, 0.3f, 0.55f), metal,
        seenFrom);
    Part(frame, PrimitiveType::Cube, "Fairing", Vector3(0.0f, 0.82f, 0.66f), Vector3(0.36f, 0.34f, 0.3f),
        paint, seenFrom, Vector3(-25.0f, 0.0f, 0.0f));
    Part(frame, PrimitiveType::Cube, "Tail", Vector3(0.0f, 0.82f, -0.8f), Vector3(0.24f, 0.14f, 0.3f), paint,
        seenFrom);
    // The tail ends at z = -0.8 - 0.15 = -0.95 and the light reaches to -0.975, so it sits on the
    // back of the tail and not inside it.
    Part(frame, PrimitiveType::Cube, "Brake Light", Vector3(0.0f, 0.84f, -0.96f),
        Vector3(0.14f, 0.06f, 0.03f), brake, seenFrom);
    Part(frame, PrimitiveType::Sphere, "Lamp", Vector3(0.0f, 0.86f, 0.83f), Vector3(0.16f, 0.12f, 0.08f),
        lamp, seenFrom);
    Part(frame, PrimitiveType::Cylinder, "Bars", Vector3(0.0f, 1.0f, 0.45f), Vector3(0.05f, 0.35f, 0.05f),
        metal, seenFrom, Vector3(0.0f, 0.0f, 90.0f));
    Part(frame, PrimitiveType::Cylinder, "Exhaust", Vector3(0.18f, 0.38f, -0.6f), Vector3(0.1f, 0.35f, 0.1f),
        metal, seenFrom, Vector3(80.0f, 0.0f, 0.0f));
    Part(frame, PrimitiveType::Capsule, "Torso", Vector3(0.0f, 1.22f, -0.15f), Vector3(0.42f, 0.36f, 0.34f),
        suit, seenFrom, Vector3(40.0f, 0.0f, 0.0f));
    Part(frame, PrimitiveType::Sphere, "Helmet", Vector3(0.0f, 1.55f, 0.12f), Vector3(0.3f, 0.3f, 0.32f),
        helmet, seenFrom);
    for (const float x : {-0.2f, 0.2f}) {
        Part(frame, PrimitiveType::Capsule, "Arm", Vector3(x, 1.18f, 0.22f), Vector3(0.1f, 0.25f, 0.1f), suit,
            seenFrom, Vector3(65.0f, 0.0f, 0.0f));
        Part(frame, PrimitiveType::Capsule, "Leg", Vector3(x * 1.2f, 0.7f, -0.2f),
            Vector3(0.13f, 0.32f, 0.13f), suit, seenFrom, Vector3(-50.0f, 0.0f, 0.0f));
    }

    GameObject* headlight = GameObject::Create("Headlight");
    headlight->transform()->SetParent(frame->transform(), false);
    headlight->transform()->SetLocalPosition(Vector3(0.0f, 0.9f, 0.9f));
    // Tipped down by 12 degrees at a height of 0.9, the middle of the beam meets a flat road about
    // 0.9 / tan 12 = 4.2 units ahead of the lamp.
    headlight->transform()->SetLocalEulerAngles(Vector3(12.0f, 0.0f, 0.0f));
    auto* beam = headlight->AddComponent<engine::Light>();
    beam->SetType(engine::LightType::Spot);
    beam->SetColor(Color(1.0f, 0.95f, 0.85f, 1.0f));
    beam->SetIntensity(4.2f);
    beam->SetRange(60.0f);
    beam->SetSpotAngle(75.0f);

    // Exhaust smoke, left behind in the world. The bike stands still, so the puffs pile up behind
    // it: the rasteriser gives each 64-pixel tile of the screen to one thread, and two dozen puffs
    // a second stacked some forty deep in four tiles were the longest part of the frame. Fewer,
    // denser puffs look the same.
    GameObject* smoke = GameObject::Create("Exhaust Smoke");
    smoke->transform()->SetParent(frame->transform(), false);
    smoke->transform()->SetLocalPosition(Vector3(0.18f, 0.33f, -0.95f));
    // Turns the emitter to blow backwards and about 20 degrees upwards.
    smoke->transform()->SetLocalEulerAngles(Vector3(-160.0f, 0.0f, 0.0f));
    auto* puffs = smoke->AddComponent<engine::ParticleSystem>();
    puffs->main().startLifetime = {1.2f, 2.0f};
    puffs->main().startSpeed = {0.6f, 1.2f};
    puffs->main().startSize = {0.25f, 0.45f};
    puffs->main().startColor = {Color(0.75f, 0.75f, 0.78f, 0.6f), Color(0.55f, 0.55f, 0.6f, 0.4f)};
    // Negative, so the puffs drift upwards.
    puffs->main().gravityModifier = -0.03f;
    puffs->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // With lifetimes of 1.2 to 2 seconds, ten puffs a second keep about 16 alive and no more than
    // about 20. Raising the rate or the lifetime deepens the stack behind the bike.
    puffs->emission().rateOverTime = 10.0f;
    puffs->shape().angle = 12.0f;
    puffs->shape().radius = 0.04f;
    puffs->sizeOverLifetime().enabled = true;
    // A factor on the start size: the largest puff grows from 0.45 * 0.6 = 0.27 to 0.45 * 2.2 =
    // 0.99.
    puffs->sizeOverLifetime().size = engine::AnimationCurve::Linear(0.0f, 0.6f, 1.0f, 2.2f);
    puffs->colorOverLifetime().enabled = true;
    // White leaves the start colour as it is; only the alpha falls from 1 to 0, so a puff has
    // faded out by the time it is removed.
    puffs->colorOverLifetime().color.SetKeys(
        {{Color::white, 0.0f}, {Color::white, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    auto smokeMaterial
        = std::make_shared<Material>(std::string(engine::Shaders::particlesAlphaBlended), "Exhaust Smoke");
    smoke->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(smokeMaterial);
    return bike;
}

void BuildSpeedLines(GameObject* bike)
{
    // Streaks rushing past, emitted from a box ahead of the bike.
    GameObject* lines = GameObject::Create("Speed Lines");
    // Placed once from the bike's position and not attached to it, so the streaks do not rock with
    // the frame.
    lines->transform()->SetPosition(bike->transform()->position() + Vector3(0.0f, 2.0f, 45.0f));
    lines->transform()->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto* system = lines->AddComponent<engine::ParticleSystem>();
    // At 55 to 70 units a second a streak travels between 33 and 63 units before it dies. The
    // camera is about 51 behind the box, so some end in front of it and others rush past.
    system->main().startLifetime = {0.6f, 0.9f};
    system->main().startSpeed = {55.0f, 70.0f};
    system->main().startSize = {0.02f, 0.04f};
    system->main().startColor = Color(1.0f, 0.95f, 0.85f, 0.35f);
    system->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    system->emission().rateOverTime = 30.0f;
    system->shape().shapeType = engine::ParticleSystemShapeType::Box;
    system->shape().scale = Vector3(18.0f, 6.0f, 2.0f);
    auto* renderer = lines->AddComponent<engine::ParticleSystemRenderer>();
    renderer->SetRenderMode(engine::ParticleSystemRenderMode::Stretch);
    // With no share from the size, a streak's length comes from its speed alone: 0.03 * 55 = 1.65
    // up to 0.03 * 70 = 2.1 units.
    renderer->SetLengthScale(0.0f);
    renderer->SetVelocityScale(0.03f);
    renderer->SetSharedMaterial(
        std::make_shared<Material>(std::string(engine::Shaders::particlesAdditive), "Speed Lines"));
}

void BuildCamera(GameObject* bike)
{
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    // Must stay the sum that DistanceFromCamera uses, as the field of view below must stay the one
    // Part passes on; otherwise round parts are cut for a view that is not shown.
    camera->transform()->SetPosition(bike->transform()->position() + kCameraOffset);
    camera->transform()->SetRotation(Quaternion::Euler(9.0f, 4.0f, 0.0f));
    auto* view = camera->AddComponent<engine::Camera>();
    view->SetFieldOfView(kFieldOfView);
    view->SetNearClipPlane(0.1f);
    view->SetFarClipPlane(600.0f);
    view->SetClearFlags(engine::CameraClearFlags::Skybox);

    GameObject* bender = GameObject::Create("Curved World");
    auto* bend = bender->AddComponent<engine::CurvedWorldController>();
    // The bend is measured from the bike, which therefore keeps its place while the road curves
    // away from it.
    bend->SetPivot(bike->transform());
    bender->AddComponent<BendDriver>();
}

// A UI element of `size` under `parent`, anchored at `anchor` of it and placed `at` from there.
template <typename T>
T* Widget(const std::string& name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 at,
    engine::Vector2 size)
{
    auto* widget = GameObject::Create(name)->AddComponent<T>();
    widget->transform()->SetParent(parent, false);
    auto* rect = widget->rectTransform();
    // Both anchors and the pivot get the same point, so the size is fixed whatever the parent's
    // size, and `at` runs from that point of the parent to the same point of the widget. With {0,
    // 1}, {16, -16} puts the top left corner 16 to the right and 16 down, as y grows upwards.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    return widget;
}

// Counts presses of the showcase button on its label.
class PressCounter : public engine::Behaviour {
public:
    // Has to be set before the first press, since Pressed writes to it without a test;
    // BuildInterface sets it before it connects the button.
    engine::Text* label = nullptr;
    int presses = 0;

    void Pressed()
    {
        ++presses;
        label->SetText("Pressed " + std::to_string(presses) + "x");
    }
};

void BuildInterface()
{
    // The UI draws over the 3D frame.
    engine::GetOrAddSubsystem<engine::CanvasRenderer>();
    // Presses need all of these: the event system, the input module that feeds it, and the
    // raycaster on the canvas that finds the element under the pointer.
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();

    auto* canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
    engine::Transform* root = canvas->transform();
    // White, so that each image's own colour tints it, and shared by the panel, the button, the
    // track and the fill. Drawn sliced, its corners keep their size when the image is stretched.
    const auto rounded
        = engine::Sprite::CreateRoundedRect(32, 32, 10.0f, engine::Color32{255, 255, 255, 255}, "Rounded");

    // A panel at the top left with the title in rich text.
    auto* panel = Widget<engine::Image>("Panel", root, {0.0f, 1.0f}, {16.0f, -16.0f}, {340.0f, 150.0f});
    panel->SetSprite(rounded);
    panel->SetType(engine::Image::Type::Sliced);
    panel->SetColor(Color(0.05f, 0.06f, 0.10f, 0.72f));
    auto* title = Widget<engine::UIRichText>(
        "Title", panel->transform(), {0.0f, 1.0f}, {14.0f, -10.0f}, {312.0f, 60.0f});
    title->SetFontSize(24.0f);
    title->SetText("<b>lane<color=#FFB040>split</color></b>\n<size=15>engine showcase: <color=#9CD0FF>UI "
                   "over 3D</color></size>");

    // The button: a rounded image tinted by its state, with a label.
    // Straight under the canvas (scripts tap "Canvas/Button"), pivot at its centre where taps land.
    auto* face = Widget<engine::Image>("Button", root, {0.0f, 1.0f}, {105.0f, -132.0f}, {150.0f, 40.0f});
    // Changes what the position above refers to: (105, -132) is now the button's centre, so it
    // covers 30 to 180 across and 112 to 152 down from the canvas corner. That lies within the
    // panel's area, and the button comes after the panel under the canvas, so it is drawn on top.
    face->rectTransform()->SetPivot(engine::Vector2(0.5f, 0.5f));
    face->SetSprite(rounded);
    face->SetType(engine::Image::Type::Sliced);
    face->SetColor(Color(0.15f, 0.55f, 0.95f, 1.0f));
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    // A copy of the block: changes take effect only when it is handed back with SetColors.
    engine::ColorBlock colors = button->colors();
    colors.pressedColor = Color(0.45f, 0.45f, 0.45f, 1.0f);
    // No fade, so the pressed colour shows at once; a scripted tap lasts a single frame, too short
    // for a gradual change to be seen.
    colors.fadeDuration = 0.0f;
    button->SetColors(colors);
    auto* label
        = Widget<engine::Text>("Label", face->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 40.0f});
    label->SetText("Press me");
    label->SetFontSize(18);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Sits on the button's own object, so the counter that the click handler points to lives as
    // long as the button does.
    auto* counter = face->gameObject()->AddComponent<PressCounter>();
    counter->label = label;
    button->onClick().Add(engine::Action<>(counter, &PressCounter::Pressed));

    // A slider: a track, a fill that follows the value and a handle.
    auto* track
        = Widget<engine::Image>("Slider", panel->transform(), {0.0f, 0.0f}, {180.0f, 28.0f}, {140.0f, 12.0f});
    track->SetSprite(rounded);
    track->SetType(engine::Image::Type::Sliced);
    track->SetColor(Color(0.25f, 0.26f, 0.30f, 1.0f));
    // Starts with no width, because the slider sizes it from the value.
    auto* fill = Widget<engine::Image>("Fill", track->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 12.0f});
    fill->SetSprite(rounded);
    fill->SetType(engine::Image::Type::Sliced);
    fill->SetColor(Color(1.0f, 0.69f, 0.25f, 1.0f));
    auto* handle
        = Widget<engine::Image>("Handle", track->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {20.0f, 20.0f});
    handle->SetSprite(engine::Sprite::CreateDisc(32, engine::Color32{255, 255, 255, 255}, "Disc"));
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->SetFillRect(fill->rectTransform());
    slider->SetHandleRect(handle->rectTransform());
    slider->SetTargetGraphic(handle);
    // Set last, when the slider already knows the fill and the handle that have to show the value.
    slider->SetValue(0.6f);
}

// Sky, road, traffic and interface do not depend on one another; only the speed lines and the
// camera need the bike, which is handed to them.
void BuildShowcase(engine::Scene&)
{
    BuildSky();
    BuildRoad();
    BuildTraffic();
    GameObject* bike = BuildBike();
    BuildSpeedLines(bike);
    BuildCamera(bike);
    BuildInterface();
}

} // namespace

void RegisterShowcase()
{
    // The name is the one a script's 'scene' command has to give.
    engine::SceneManager::AddToBuild("Showcase", BuildShowcase);
}

} // namespace lanesplit
