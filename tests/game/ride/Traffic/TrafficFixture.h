#pragma once
// A race with a parked bike (its speed set by hand), a pool of six cars of one size and two road
// layouts: three lanes each way, and four lanes one way.

#include "game/ride/Traffic/TrafficManager.h"
#include "game/ride/Traffic/TrafficMover.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/game/ride/Bike/MotorMoverFixture.h"

#include <string>

namespace lanesplit::testing {

inline const TrafficSegment kTwoWay{"Test_TwoWay", {1.5f, 4.5f, 7.5f}, 3.0f, true, {-1.5f, -4.5f, -7.5f}};
inline const TrafficSegment kOneWay{"Test_OneWay", {-4.5f, -1.5f, 1.5f, 4.5f}, 3.0f, false, {}};

class TrafficTest : public MotorMoverTest {
protected:
    TrafficTest() { Reset(); }

    // A fresh race with a parked bike at z 0 riding `kmh`, and a traffic manager not yet started.
    void Reset(float kmh = 150.0f)
    {
        Rebuild();
        Spawn();
        Frame();
        bike->SetEnabled(false);
        bike->transform()->SetPosition({1.5f, 0.0f, 0.0f});
        SetKmh(kmh);
        main = MainTrafficManager::Instance();
        main->trafficSegmentTypes = {kTwoWay, kOneWay};
        main->trafficTemplates.clear();
        for (int i = 0; i < 6; ++i) {
            main->trafficTemplates.push_back({"Car" + std::to_string(i), 1.0f, 2.5f, HornType::Car, false});
        }
        engine::GameObject* object = engine::GameObject::Create("Traffic");
        object->SetActive(false);
        traffic = object->AddComponent<TrafficManager>();
    }

    // The manager started on `segment`: the pool built and the first wave placed.
    void StartOn(const TrafficSegment& segment)
    {
        traffic->SetTrafficSegment(segment.segmentName);
        traffic->gameObject()->SetActive(true);
        Frame();
    }

    void ParkAll()
    {
        for (const TrafficVehicle& car : traffic->trafficVehicles) {
            if (car.trafficMover->isActive) {
                car.trafficMover->Deactivate(true);
            }
        }
    }

    TrafficMover& Car(int index)
    {
        return *traffic->trafficVehicles[static_cast<size_t>(index)].trafficMover;
    }

    MainTrafficManager* main = nullptr;
    TrafficManager* traffic = nullptr;
};

} // namespace lanesplit::testing
