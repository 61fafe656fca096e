#pragma once
// The kit's own easing functions, evaluated by the timeline animator frame by frame: progress in,
// eased progress out. They apply no clamping: past 1 each keeps its formula (the animator runs
// them up to 2), and the back family overshoots 1 before it settles there.

#include "engine/core/enum_names.h"

#include <cstdint>

namespace TweenCustom {

class Ease {
public:
    // The ease family.
    enum class Type : int32_t {
        In = 0,
        Out = 1,
        InOut = 2,
        OutBack = 3,
    };
    // The power of the family: 1 (Linear) to 5 (Quint).
    enum class Power : int32_t {
        Linear = 0,
        Quad = 1,
        Cubic = 2,
        Quart = 3,
        Quint = 4,
    };
    // An eased value of a progress value. Stateless: a plain function.
    using Function = float (*)(float);

    // The function of a family and power. The power decides first: Linear gives Linear whatever
    // the family; a family or power the enumerations do not name gives Linear too.
    static Function GetEase(Type type, Power power);

    static float Linear(float x);
    static float InQuad(float x);
    static float OutQuad(float x);
    static float InOutQuad(float x);
    static float OutBackQuad(float x);
    static float InCubic(float x);
    static float OutCubic(float x);
    static float InOutCubic(float x);
    static float OutBackCubic(float x);
    static float InQuart(float x);
    static float OutQuart(float x);
    static float InOutQuart(float x);
    static float OutBackQuart(float x);
    static float InQuint(float x);
    static float OutQuint(float x);
    static float InOutQuint(float x);
    static float OutBackQuint(float x);
    static float OutBackLinear(float x);
    // The classic back-out ease, overshoot 1.70158 (peaks near 1.1 at x = 0.58).
    static float OutBack(float x);
    // With t = x - 1: 1 + p t^2 + p t^3 - t^4. Peaks above 1 before x = 1: at 1.1875 for p = 2.
    static float OutPowBack(float x, float p);
};

LANESPLIT_ENUM_NAMES(Ease::Type, In, Out, InOut, OutBack)
LANESPLIT_ENUM_NAMES(Ease::Power, Linear, Quad, Cubic, Quart, Quint)

} // namespace TweenCustom
