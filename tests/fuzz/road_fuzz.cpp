// libFuzzer target for the endless road's content file. The input is the file's text. Each input
// gets a fresh Runtime with a parked bike; the text is read as the road's data. Refused data must
// leave no groups and no part objects; accepted data must pass the group check, lay the ring of
// four parts at each graphics level, and go on laying one part a step, always four in the ring,
// while the bike is moved forward part by part.
//
// Seeds: corpus/road/; dictionary: dict/road.dict.

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Data/RaceRecords.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Road/TerrainManager.h"
#include "tests/fuzz/fuzz_support.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace {

using lanesplit::fuzz::Check;

constexpr int kPlacements = 40;

// The bike of the race, woken and then held still: the road reads only its z.
MotorMover* ParkedBike()
{
    engine::GameObject* catalogueObject = engine::GameObject::Create("Catalogue");
    catalogueObject->SetActive(false);
    auto* catalogue = catalogueObject->AddComponent<MotorManager>();
    catalogue->catalogueFile.clear();
    catalogue->motorProperties.emplace_back(
        engine::GameObject::Create("Bike1")->AddComponent<MotorProperties>());
    catalogueObject->SetActive(true);

    engine::GameObject* audioObject = engine::GameObject::Create("Audio");
    audioObject->SetActive(false);
    audioObject->AddComponent<AudioManager>()->bikeSoundsFile.clear();
    audioObject->SetActive(true);
    (void)InputController::Instance();

    engine::GameObject* object = engine::GameObject::Create("Motor");
    object->SetActive(false);
    auto* bike = object->AddComponent<MotorMover>();
    bike->GearRatio = {0.0f, 0.0f, 16.0f, 11.0f, 8.0f};
    object->SetActive(true);
    bike->SetEnabled(false);
    RaceStandIn::Instance()->motorMover = bike;
    return bike;
}

void RunOne(std::string_view text, GraphicsQuality level)
{
    std::unique_ptr<engine::Runtime> runtime = lanesplit::fuzz::FreshRuntime();
    Globals::graphicsQuality = level;
    MotorMover* bike = ParkedBike();
    engine::GameObject* object = engine::GameObject::Create("Road");
    object->SetActive(false);
    auto* road = object->AddComponent<TerrainManager>();
    road->roadFile.clear();
    const std::optional<std::string> problem = road->ReadRoadData(text);
    if (problem) {
        Check(road->roadGroups.empty(), "refused road data left groups");
        Check(road->transform()->childCount() == 0, "refused road data left part objects");
        return;
    }
    Check(!RoadGroupsProblem(road->roadGroups), "accepted road data fails the group check");
    object->SetActive(true);
    runtime->RunFrame(0.02);
    Check(road->IsRoadLaid(), "accepted road data laid no ring");
    for (int i = 0; i < kPlacements; ++i) {
        const float before = road->targetZ;
        bike->transform()->SetPosition({0.0f, 0.0f, before + 10.5f});
        runtime->RunFrame(0.02);
        Check(road->activeTerrains.size() == 4, "the ring does not hold four parts");
        Check(road->targetZ > before, "no part was laid past the trigger point");
        Check(road->curRoadGroupIndex >= 0
                && static_cast<size_t>(road->curRoadGroupIndex) < road->roadGroups.size(),
            "the group index left the group list");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = lanesplit::fuzz::AsText(data, size);
    for (GraphicsQuality level : {GraphicsQuality::High, GraphicsQuality::Low}) {
        ride_records::RestoreRaceRecords();
        RunOne(text, level);
    }
    ride_records::RestoreRaceRecords();
    return 0;
}
