/*
 * Checks the arithmetic of the engine, brake and handling models without running the game.
 * MakeEngine supplies round figures, so that each expected speed, rpm and torque can be worked out
 * by hand, and the tests then change one setting at a time. Setters act on the same object that
 * later lines read, so the order of statements within a test matters.
 */
#include "game/modes/MultiPlayerMode/Engine.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Five gears on a 2 m wheel, idle at 1000 rpm and the limit at 10000 rpm.
DualMode::Engine MakeEngine()
{
    DualMode::Engine engine;
    engine.gearRatios = {3.0f, 2.0f, 1.5f, 1.2f, 1.0f};
    engine.SetWheelRatio(2.0f);
    engine.SetMaxRPM(10000.0f);
    engine.minRPM = 1000.0f;
    engine.SetForce(100.0f);
    return engine;
}

TEST(DualModeEngineTest, RpmAndTopSpeedFollowTheGearsAndTheWheel)
{
    DualMode::Engine engine = MakeEngine();
    // Wheel turns per minute times the gear ratio: 10 m/s * 60 / 2 m = 300, times 3 gives 900. At
    // the top ratio of 1, one rpm is worth 2 * 60 / 1000 = 0.12 km/h, so 10000 rpm gives 1200
    // km/h.
    EXPECT_FLOAT_EQ(engine.CalcEngineRPM(0, 10.0f), 900.0f);
    EXPECT_FLOAT_EQ(engine.CalcEngineRPM(4, 10.0f), 300.0f);
    EXPECT_FLOAT_EQ(engine.GetWheelGearRatioKMH(), 0.12f);
    EXPECT_FLOAT_EQ(engine.GetMaxKPH(), 1200.0f);
    EXPECT_FLOAT_EQ(engine.getLevel(), 1200.0f);

    engine.SetMaxKPH(300.0f);
    // Every ratio is multiplied by current over wanted top speed, 1200 / 300 = 4, which keeps the
    // spacing between gears. Scaling a float by four is exact, so plain equality works here.
    EXPECT_EQ(engine.gearRatios, (std::vector<float>{12.0f, 8.0f, 6.0f, 4.8f, 4.0f}));
    EXPECT_FLOAT_EQ(engine.GetMaxKPH(), 300.0f);
    // Asking again for the same top speed changes nothing.
    engine.SetMaxKPH(300.0f);
    EXPECT_FLOAT_EQ(engine.gearRatios.back(), 4.0f);
}

TEST(DualModeEngineTest, UpgradesAndBoostRaiseTheLimitAndTheTorque)
{
    DualMode::Engine engine = MakeEngine();
    engine.upgrade(2, 0.1f);
    engine.SetNitroFactor(0.5f);
    // Upgrade and boost multiply: 10000 * 1.2 * 1.5 = 18000. MaxRPM() still gives the base value,
    // and the force takes the upgrade alone, 100 * 1.2.
    EXPECT_FLOAT_EQ(engine.maxRPM(), 18000.0f);
    EXPECT_FLOAT_EQ(engine.MaxRPM(), 10000.0f);
    EXPECT_FLOAT_EQ(engine.force(), 120.0f);
    // The level value leaves the boost out.
    EXPECT_FLOAT_EQ(engine.getLevel(), 10000.0f * 1.2f * 0.12f);
    EXPECT_FLOAT_EQ(engine.getMaxLevel(), 10000.0f * 1.3f * 0.12f);
}

TEST(DualModeEngineTest, TorqueFallsLinearlyFromIdleToTheLimit)
{
    struct Case {
        float rpm, torque;
    };
    // Torque runs from full force at idle to 35% at the limit and is held at those ends outside
    // the range. Halfway, at 5500 rpm, it is (100 + 35) / 2 = 67.5.
    constexpr std::array<Case, 5> kCases{
        {{500.0f, 100.0f}, {1000.0f, 100.0f}, {5500.0f, 67.5f}, {10000.0f, 35.0f}, {20000.0f, 35.0f}}};
    DualMode::Engine engine = MakeEngine();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.rpm);
        engine.RPM = c.rpm;
        EXPECT_FLOAT_EQ(engine.getInstantForce(), c.torque);
    }
}

TEST(DualModeEngineTest, TheGearboxShiftsDownAtTheLimitAndUpAtIdle)
{
    DualMode::Engine engine = MakeEngine();
    // 40 m/s: 3600, 2400, 1800, 1440, 1200 rpm; limit 2000 lets second gear be too high.
    engine.SetMaxRPM(2000.0f);
    engine.currentGear = 0;
    engine.RPM = engine.CalcEngineRPM(0, 40.0f);
    engine.ShiftGears(40.0f);
    // Gears count from 0. Searching from the lowest, 3600 and 2400 exceed 2000, and 1800 at index
    // 2 is the first that fits.
    EXPECT_EQ(engine.currentGear, 2);
    // At idle the highest gear still above idle is taken.
    engine.minRPM = 1300.0f;
    engine.RPM = 1000.0f;
    engine.ShiftGears(40.0f);
    // The last gear would turn at 1200, below the idle of 1300, so index 3 with 1440 is taken.
    EXPECT_EQ(engine.currentGear, 3);
    // Between idle and the limit nothing changes.
    engine.RPM = 1500.0f;
    engine.ShiftGears(40.0f);
    EXPECT_EQ(engine.currentGear, 3);
}

TEST(DualModeEngineTest, MissingGearsWheelOrRevRangeNeverDivideByZero)
{
    DualMode::Engine none;
    none.SetMaxKPH(200.0f);
    EXPECT_TRUE(none.gearRatios.empty());
    EXPECT_FLOAT_EQ(none.GetMaxKPH(), 0.0f);
    EXPECT_FLOAT_EQ(none.GetWheelGearRatioKMH(), 0.0f);
    EXPECT_FLOAT_EQ(none.CalcEngineRPM(0, 10.0f), 0.0f);
    none.ShiftGears(10.0f);
    EXPECT_EQ(none.currentGear, 0);

    DualMode::Engine engine = MakeEngine();
    // A top speed of zero or less is ignored, as it would divide by zero or turn the ratios
    // negative.
    engine.SetMaxKPH(0.0f);
    engine.SetMaxKPH(-5.0f);
    EXPECT_FLOAT_EQ(engine.gearRatios.back(), 1.0f);
    engine.SetWheelRatio(0.0f);
    EXPECT_FLOAT_EQ(engine.CalcEngineRPM(1, 10.0f), 0.0f);
    // A zero top gear or a zero rev limit leaves the ratios as they are.
    engine.SetWheelRatio(2.0f);
    engine.SetMaxRPM(0.0f);
    engine.minRPM = 0.0f;
    // With no rev limit the current top speed is 0, and scaling by 0 / 100 would wipe out every
    // ratio.
    engine.SetMaxKPH(100.0f);
    EXPECT_FLOAT_EQ(engine.gearRatios.back(), 1.0f);
    EXPECT_FLOAT_EQ(engine.getInstantForce(), 100.0f);
    engine.gearRatios.back() = 0.0f;
    EXPECT_FLOAT_EQ(engine.GetMaxKPH(), 0.0f);
    EXPECT_FLOAT_EQ(engine.GetWheelGearRatioKMH(), 0.0f);
}

TEST(UpgradeableTest, PartsScaleByTheirLevelAndStopAtTheLast)
{
    BreakSystem brakes;
    brakes._breakForce = 10.0f;
    Handling handling;
    EXPECT_FLOAT_EQ(handling.HandlingMaxSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(handling.HandlingAcceleration(), 1.0f);
    for (int32_t level = 0; level <= 3; ++level) {
        SCOPED_TRACE(level);
        // The level is absolute, not a step added to the last one: levels 0 to 3 give 1, 1.25, 1.5
        // and 1.75 times the base value. At level 3 the next factor equals the current one.
        brakes.upgrade(level, 0.25f);
        handling.upgrade(level, 0.25f);
        const float factor = 1.0f + 0.25f * static_cast<float>(level);
        const float next = level == 3 ? factor : factor + 0.25f;
        EXPECT_FLOAT_EQ(brakes.upgradeFactor(), factor);
        EXPECT_FLOAT_EQ(brakes.nextUpgradeFactor(), next);
        EXPECT_FLOAT_EQ(brakes.maxUpgradeFactor(), 1.75f);
        EXPECT_FLOAT_EQ(brakes.breakForce(), 10.0f * factor);
        EXPECT_FLOAT_EQ(brakes.getLevel(), 10.0f * factor);
        EXPECT_FLOAT_EQ(brakes.getNextLevel(), 10.0f * next);
        EXPECT_FLOAT_EQ(handling.HandlingMaxSpeed(), 5.0f * factor);
        EXPECT_FLOAT_EQ(handling.getMaxLevel(), 5.0f * 1.75f);
    }
}

} // namespace
