#pragma once
// The named easing functions of the tweening library: progress 0..1 in, eased progress out.
//
// Back eases take an overshoot (1.70158 by default); elastic eases read the same parameter as
// their amplitude (values below 1 count as 1) and take a period (0 picks 0.3, or 0.45 for
// InOutElastic). Every ease gives 0 at 0 and 1 at 1.

#include "engine/core/enum_names.h"

#include <cstdint>
#include <string_view>

namespace engine::tween {

enum class Ease : int32_t {
    Unset = 0, // the library's default ease
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};
LANESPLIT_ENUM_NAMES(Ease, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic,
    OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
    InOutExpo, InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce)

inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased value of progress t. Unset and values outside the enumeration are linear.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);

// "OutQuad" and so on; "Unset" for Unset; empty for a value the enumeration does not name.
std::string_view ToString(Ease ease);
// By exact name; false (and `out` untouched) for an unknown name.
bool TryParse(std::string_view name, Ease& out);

} // namespace engine::tween
