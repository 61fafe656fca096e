/*
 * Turns wheel speed into rpm, picks a gear from it and derives force and top speed from the gear
 * ratios. RPM is an input here: the caller has to set it before ShiftGears or getInstantForce. The
 * last ratio counts as top gear.
 */
#include "game/modes/MultiPlayerMode/Engine.h"

#include <algorithm>

namespace DualMode {

float Engine::CalcEngineRPM(int gear, float velocity) const
{
    if (_wheelRatio == 0.0f || gear < 0 || static_cast<size_t>(gear) >= gearRatios.size()) {
        return 0.0f;
    }
    return velocity / _wheelRatio * 60.0f * gearRatios[static_cast<size_t>(gear)];
}

// At the rev limit the lowest gear that stays under it is taken, at minRPM the highest gear that
// stays above it. If none fits, the current gear is kept.
void Engine::ShiftGears(float velocity)
{
    const float limit = maxRPM();
    const int count = static_cast<int>(gearRatios.size());
    if (RPM >= limit) {
        for (int gear = 0; gear < count; ++gear) {
            if (CalcEngineRPM(gear, velocity) < limit) {
                currentGear = gear;
                return;
            }
        }
    }
    if (RPM <= minRPM) {
        for (int gear = count - 1; gear >= 0; --gear) {
            if (CalcEngineRPM(gear, velocity) > minRPM) {
                currentGear = gear;
                return;
            }
        }
    }
}

float Engine::getInstantForce() const
{
    const float range = maxRPM() - minRPM;
    if (range <= 0.0f) {
        return force();
    }
    const float r = (RPM - minRPM) / range;
    // Full force up to minRPM, falling in a line to 35% at the limit: halfway through the range it
    // is 67.5%.
    const float f = r < 0.0f ? 1.0f : 1.0f - 0.65f * std::min(r, 1.0f);
    return force() * f;
}

float Engine::GetWheelGearRatioKMH() const
{
    const float last = LastRatio();
    return last == 0.0f ? 0.0f : _wheelRatio / last * 60.0f * 0.001f;
}

float Engine::GetMaxKPH() const
{
    const float last = LastRatio();
    return last == 0.0f ? 0.0f : maxRPM() / last * _wheelRatio * 60.0f * 0.001f;
}

void Engine::SetMaxKPH(float kph)
{
    if (gearRatios.empty() || kph <= 0.0f) {
        return;
    }
    // A top speed of 200 with 100 asked for gives a scale of 2; doubling all ratios halves the top
    // speed and keeps the spacing between gears. Each call starts from the current top speed, so
    // repeated calls do not add up.
    const float scale = GetMaxKPH() / kph;
    if (scale <= 0.0f) {
        return;
    }
    for (float& ratio : gearRatios) {
        ratio *= scale;
    }
}

} // namespace DualMode
