#pragma once
// The versus race's object, which the race manager copies at a versus race's start: the race
// controller with its checkpoint and bike spawner, registered as a prefab under kPath.

namespace engine {
class GameObject;
}

struct VersusRaceTemplate {
    static constexpr const char* kPath = "MultiPlayer/VersusRace";

    static engine::GameObject* Build();
    // Registers the race object, the bot bikes and their rider.
    static void Register();
};
