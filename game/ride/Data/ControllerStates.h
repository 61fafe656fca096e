#pragma once
// The control settings: steering, throttle and gear types, brake and layout choices, steering
// sensitivity and the device tilt that counts as straight ahead. The save groups load and store
// them; the race input reads them. Main thread only.

#include "game/ride/Data/GameTypes.h"

namespace ride_records {

// The fields of ControllerStates with their process-start values.
struct ControllerStatesFields {
    SteeringType steeringType = SteeringType::Tilt;
    ThrottleType throttleType = ThrottleType::Manual;
    GearType gearType = GearType::Auto;
    bool detachBrakes = true;
    bool invertControls = false;
    float sensitivity = 0.5f;
    float calibrationOffset = 0.0f;
};

} // namespace ride_records

class ControllerStates {
    // The public names below refer into it, so the defaults are written once and RestoreDefaults
    // brings them all back.
    static inline ride_records::ControllerStatesFields fields_{};

public:
    static inline SteeringType& steeringType = fields_.steeringType;
    static inline ThrottleType& throttleType = fields_.throttleType;
    static inline GearType& gearType = fields_.gearType;
    // With tilt steering, brake and throttle sit on opposite sides.
    static inline bool& detachBrakes = fields_.detachBrakes;
    // Swaps the left and right control groups.
    static inline bool& invertControls = fields_.invertControls;
    // Steering sensitivity, 0 to 1.
    static inline float& sensitivity = fields_.sensitivity;
    static inline float& calibrationOffset = fields_.calibrationOffset;

    // Brakes detached, controls not inverted, tilt steering and manual throttle.
    static bool IsDefaultState()
    {
        return detachBrakes && !invertControls && steeringType == SteeringType::Tilt
            && throttleType == ThrottleType::Manual;
    }

    static void RestoreDefaults() { fields_ = {}; }
};
