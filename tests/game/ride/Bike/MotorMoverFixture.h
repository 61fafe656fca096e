#pragma once
// A race scene for the player's bike: a catalogue of one bike (stats 50 / 50 / 50), the race audio
// without its content file, the race input, the race's stand-in links (no road layout unless a test
// sets one), and the race camera: a main camera with a shaker that keeps its jolts (damping 0) and
// a head object for the crash flight. The bike is spawned with its camera rig (anchored on the bike) and with
// authored sizes and gear ratios set here, so the tests do not depend on content values.

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Camera/CameraMover.h"
#include "game/ride/Camera/CameraShaker.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/physics/rigidbody.h"
#include "tests/game/support/RideTest.h"

#include <string>
#include <vector>

namespace lanesplit::testing {

class MotorMoverTest : public RideTest {
protected:
    // Index 0 and 1 do not drive (1 is neutral); the automatic gearbox leaves second gear at 45 km/h.
    inline static const std::vector<float> kGears{0.0f, 0.0f, 16.0f, 11.0f, 8.0f, 6.0f, 4.5f, 3.0f};
    static constexpr float kHalfWidth = 0.45f;
    static constexpr float kFrontLength = 1.2f;

    MotorMoverTest() { BuildScene(); }

    // A fresh Runtime with the scene built again.
    void Rebuild()
    {
        Restart();
        BuildScene();
    }

    void BuildScene()
    {
        engine::GameObject* catalogueObject = engine::GameObject::Create("Catalogue");
        catalogueObject->SetActive(false);
        catalogue = catalogueObject->AddComponent<MotorManager>();
        catalogue->catalogueFile.clear();
        record = engine::GameObject::Create("Bike1")->AddComponent<MotorProperties>();
        record->soundEventName = "Engine_Test";
        catalogue->motorProperties.emplace_back(record);
        catalogueObject->SetActive(true);

        engine::GameObject* audioObject = engine::GameObject::Create("Audio");
        audioObject->SetActive(false);
        audio = audioObject->AddComponent<AudioManager>();
        audio->bikeSoundsFile.clear();
        audioObject->SetActive(true);

        input = InputController::Instance();
        race = RaceStandIn::Instance();

        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        shaker = cameraObject->AddComponent<CameraShaker>();
        shaker->damping = 0.0f;
        head = engine::GameObject::Create("Head");
        head->SetTag("Head");
        head->transform()->SetPosition({0.0f, 5.0f, -1000.0f});
        head->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    }

    // The shaker's last jolt of rotation `rotation` (0.2 a crash, 0.1 a landing): its strength (km/h
    // of a crash, the wheelie angle of a landing), or -1 when there was none; cleared once read.
    float TakeJolt(float rotation)
    {
        if (shaker->curRotationAmount != rotation) {
            return -1.0f;
        }
        const float strength = shaker->curShakeAmount / 0.0005f;
        shaker->curRotationAmount = shaker->curShakeAmount = 0.0f;
        return strength;
    }
    float TakeCrashJolt() { return TakeJolt(0.2f); }

    // The bike at x, woken with the authored values; `author` may change them before it wakes.
    template <typename Author>
    MotorMover* Spawn(float x, Author author)
    {
        engine::GameObject* object = engine::GameObject::Create("Motor");
        object->SetActive(false);
        object->transform()->SetPosition({x, 0.0f, 0.0f});
        rig = object->AddComponent<CameraMover>();
        rig->parentTrans = object->transform();
        bike = object->AddComponent<MotorMover>();
        bike->GearRatio = kGears;
        bike->halfWidth = kHalfWidth;
        bike->frontLength = kFrontLength;
        author(*bike);
        object->SetActive(true);
        race->motorMover = bike;
        return bike;
    }
    MotorMover* Spawn(float x = 1.48092f)
    {
        return Spawn(x, [](MotorMover&) {});
    }

    float Kmh() const { return bike->GetSpeedKmh(); }
    void SetKmh(float kmh) { bike->curSpeed = kmh * 0.4f; }
    float X() const { return bike->transform()->position().x; }
    float Z() const { return bike->transform()->position().z; }

    // Frames until `done` holds or `limit` seconds passed; the seconds taken.
    template <typename Done>
    float RunUntil(Done done, float limit)
    {
        float elapsed = 0.0f;
        while (!done() && elapsed < limit) {
            Frame();
            elapsed += static_cast<float>(kFrame);
        }
        return elapsed;
    }

    MotorManager* catalogue = nullptr;
    MotorProperties* record = nullptr;
    AudioManager* audio = nullptr;
    InputController* input = nullptr;
    RaceStandIn* race = nullptr;
    engine::Camera* camera = nullptr;
    CameraShaker* shaker = nullptr;
    engine::GameObject* head = nullptr;
    CameraMover* rig = nullptr;
    MotorMover* bike = nullptr;
};

} // namespace lanesplit::testing
