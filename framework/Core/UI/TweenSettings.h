#pragma once
// How a view's transition opens or closes it; one record for each, set on the view template.

#include "engine/anim/animator.h"
#include "engine/core/animation_curve.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "engine/tween/ease.h"

#include <cstdint>

namespace Zarvo {

enum class TransitionType : int32_t {
    None = 0,
    Fade = 1,
    Scale = 2,
    SlideRight = 3,
    SlideLeft = 4,
    SlideUp = 5,
    SlideDown = 6,
    Animation = 7,
};
LANESPLIT_ENUM_NAMES(TransitionType, None, Fade, Scale, SlideRight, SlideLeft, SlideUp, SlideDown, Animation)

struct TweenSettings {
    TransitionType transition = TransitionType::None;
    // Seconds.
    float time = 0.25f;
    // The named ease wins over the curve; with neither the tween is linear.
    bool useEase = false;
    engine::tween::Ease ease = engine::tween::Ease::OutQuad;
    // Where an opening Scale starts.
    engine::Vector3 initScale = engine::Vector3::zero;
    bool useCustomCurve = false;
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The component whose default clip an Animation transition plays.
    engine::Ref<engine::Animation> animationClip;
};

} // namespace Zarvo
