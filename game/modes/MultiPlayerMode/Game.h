#pragma once
// The versus race's own controller: the race state and clock, the starting grid of the player
// and the five bots, the finish detection and the standings. The race manager calls Init once it
// has set the finish distance. One per race scene. Main thread only.

#include "engine/core/object.h"
#include "framework/Core/Patterns/SingletonScene.h"

#include <cstdint>
#include <string>
#include <vector>

class BikeSpawner;
class CarController;
class Checkpoint;
class MotorMover;
struct BikeRaceInfo;

enum class eGameState : int32_t {
    play = 0,
    end = 1,
    pause = 2,
    countdown = 3,
};

class Game : public Zarvo::SingletonScene<Game> {
public:
    Game() = default;
    Game(const Game&) = default;
    ~Game() override = default;

    void Update() override;

    void Init();

    float Timer() const { return _timer; }
    bool IngameActive() const { return _ingameActive; }
    bool GetIngameActive() const { return _gameState != eGameState::countdown; }
    // The player's place, 0 without a player entry.
    int32_t GetPlayerPosition() const;
    // The player's finish time with two decimals; "00:00" without a player entry.
    std::string GetPlayerTime() const;
    std::vector<BikeRaceInfo>& GetPositionsTable() const;
    std::vector<BikeRaceInfo>& GetBikeRaceInfo() const { return GetPositionsTable(); }
    const std::vector<engine::Ref<CarController>>& getOpponentBikeController() const
    {
        return _opponentBikeControllers;
    }
    MotorMover* getPlayerBike() const { return _playerBike.get(); }
    eGameState getGameState() const { return _gameState; }
    void setGameState(eGameState state)
    {
        if (state != _gameState) {
            _gameState = state;
        }
    }
    bool getFinishRace() const { return _finishRacePlayer; }
    bool getGameFinished() const { return _gameFinished; }
    void setTimer() { _timer = 0.0f; }
    void onOpponentFinishRace() { _finishRaceOpponent = true; }
    bool initialized() const { return _initialized; }
    bool finishRaceOpponent() const { return _finishRaceOpponent; }

    engine::Ref<Checkpoint> _checkpoint;
    engine::Ref<BikeSpawner> _BikeSpawner;

private:
    float _timer = 0.0f;
    eGameState _gameState = eGameState::countdown;
    bool _ingameActive = false;
    engine::Ref<MotorMover> _playerBike;
    std::vector<engine::Ref<CarController>> _opponentBikeControllers;
    bool _initialized = false;
    bool _gameFinished = false;
    bool _winRace = false;
    bool _finishRacePlayer = false;
    bool _finishRaceOpponent = false;
    float _finishRacePlayerTime = 0.0f;
};
