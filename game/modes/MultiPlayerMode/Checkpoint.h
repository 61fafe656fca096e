#pragma once
// The versus race's finish: places the start line, and once the player has passed the finish
// marks every bot beyond it as finished. Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <cstdint>
#include <vector>

class CarController;
class MotorMover;
namespace engine {
class GameObject;
}

class Checkpoint : public engine::Behaviour {
public:
    Checkpoint() = default;
    Checkpoint(const Checkpoint&) = default;
    ~Checkpoint() override = default;

    void Update() override;

    void Init(int32_t distance, MotorMover* player, const std::vector<engine::Ref<CarController>>& bots);
    // The race manager's start distance to the finish, and the distance given to Init.
    float Position() const;
    float Distance() const { return _distance; }
    bool opponentFinished() const { return _opponentFinished; }

    engine::Ref<engine::GameObject> _firstLine;

private:
    float _distance = 0.0f;
    engine::Ref<MotorMover> _playerBike;
    std::vector<engine::Ref<CarController>> _opponentsBikes;
    bool _opponentFinished = false;
    bool _initialized = false;
};
