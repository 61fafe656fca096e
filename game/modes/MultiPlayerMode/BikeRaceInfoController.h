#pragma once
// The standings of the versus race: one entry per racer (the bots in grid order, the player
// last), ordered every frame. Finished racers rank ahead of all others by finish time, ties by
// the distance they had when they finished; the others by distance; equal distances share a
// place. One per race scene. Main thread only.

#include "engine/core/object.h"
#include "framework/Core/Patterns/SingletonScene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

struct BikeRaceInfo {
    std::shared_ptr<engine::Sprite> Flag;
    // Shown as plain text: a name is never read as markup.
    std::string PlayerName;
    int32_t Position = 0;
    float Time = 0.0f;
    bool Finish = false;
    bool IsPlayer = false;
    engine::Ref<engine::GameObject> Bike;
    float ZPosition = 0.0f;
};

class BikeRaceInfoController : public Zarvo::SingletonScene<BikeRaceInfoController> {
public:
    BikeRaceInfoController() = default;
    BikeRaceInfoController(const BikeRaceInfoController&) = default;
    ~BikeRaceInfoController() override = default;

    void Update() override;

    // One entry per bot of the race (with a fresh name and a random avatar), then the player's.
    void Init();
    // Empties the standings and stops the ordering.
    void Disable();
    void Orderbikes();
    void CheckFinishedBikes();
    // Freezes the distance of every unfinished entry and marks those at or beyond `finishZ`.
    void CheckFinishedBikes(float finishZ, float clock);
    // Places every entry from its finish flag, time and distance.
    static void Order(std::vector<BikeRaceInfo>& bikes);

    std::vector<BikeRaceInfo>& GetBikeRaceInfo() { return _bikes; }
    std::vector<BikeRaceInfo>& Bikes() { return _bikes; }
    // The place of the entry of `bike`; -1 when there is none.
    int32_t GetBikePosition(const engine::GameObject* bike) const;
    bool initialized() const { return _initialized; }

    std::vector<BikeRaceInfo> _bikes;

private:
    bool _initialized = false;
};
