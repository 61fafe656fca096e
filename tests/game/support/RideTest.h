#pragma once
// A headless Runtime for the ride core's tests, with the shared race records at their
// process-start values before and after each test. Restart() ends the Runtime and starts a fresh
// one on the same data folder with the records back at their defaults, as a new launch would.

#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/GlobalGame.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Data/LockInfo.h"
#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Data/RaceRecords.h"
#include "game/ride/Motor/MenuGlobals.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Utility/Utility.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace lanesplit::testing {

class RideTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    RideTest() { Start(); }
    ~RideTest() override { Stop(); }

    void Restart()
    {
        Stop();
        Start();
    }

    engine::Runtime& runtime() { return *runtime_; }
    engine::LogCapture& log() { return *capture_; }
    void Frames(int count, double dt = kFrame) { runtime_->RunFrames(count, dt); }
    void Frame(double dt = kFrame) { runtime_->RunFrame(dt); }

private:
    void Start()
    {
        ride_records::RestoreRaceRecords();
        runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = 12345});
        runtime_->log().SetConsoleEnabled(false);
        capture_ = std::make_unique<engine::LogCapture>();
    }
    void Stop()
    {
        capture_.reset();
        runtime_.reset();
        ride_records::RestoreRaceRecords();
    }

    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::LogCapture> capture_;
};

} // namespace lanesplit::testing
