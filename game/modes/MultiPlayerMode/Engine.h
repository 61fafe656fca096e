#pragma once
// The engine model of a versus-race bot bike: gears, rpm from the wheel speed, an automatic
// gearbox and a torque that falls with rpm. A zero wheel circumference, a zero gear ratio or an
// empty rev range give 0 instead of dividing by zero. Plain record, copied with the bike.

#include "game/modes/MultiPlayerMode/Upgradeable.h"

#include <vector>

namespace DualMode {

class Engine : public Upgradeable {
public:
    void SetNitroFactor(float value) { _nitroForce = value; }
    float MaxRPM() const { return _maxRPM; }
    void SetMaxRPM(float value) { _maxRPM = value; }
    // The effective rev limit, with upgrades and boost.
    float maxRPM() const { return _maxRPM * upgradeFactor() * (1.0f + _nitroForce); }
    float force() const { return _force * upgradeFactor(); }
    void SetForce(float value) { _force = value; }
    void SetWheelRatio(float value) { _wheelRatio = value; }
    float WheelRatio() const { return _wheelRatio; }

    // Engine speed in `gear` at `velocity` (world units per second).
    float CalcEngineRPM(int gear, float velocity) const;
    void ShiftGears(float velocity);
    float getInstantForce() const;
    // km/h per rpm in top gear, and the top speed in km/h without boost.
    float GetWheelGearRatioKMH() const;
    float GetMaxKPH() const;
    // Rescales every gear ratio so that the rev limit in top gear gives `kph`.
    void SetMaxKPH(float kph);

    std::vector<float> gearRatios;
    int currentGear = 0;
    float _force = 0.0f;
    float _maxRPM = 0.0f;
    float RPM = 0.0f;
    float minRPM = 0.0f;
    float _wheelRatio = 0.0f;
    float _nitroForce = 0.0f;

protected:
    float ValueAt(float factor) const override { return _maxRPM * factor * GetWheelGearRatioKMH(); }

private:
    float LastRatio() const { return gearRatios.empty() ? 0.0f : gearRatios.back(); }
};

} // namespace DualMode
