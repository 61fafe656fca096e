#pragma once
// The parameters every tween provider shares: what to animate, when and how long, loops, shaping
// and the completion event. Authored on screen templates; code reads them, a provider manager
// overwrites four of them, and Clone copies the record.

#include "engine/core/action.h"
#include "engine/core/animation_curve.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

#include <cstdint>
#include <memory>

namespace engine {
class Transform;
}

namespace Plintra {

class TweenSettings {
public:
    // Whether the tween is shaped by `ease` or by `curve`.
    enum class TypeAnim : int32_t {
        Ease = 0,
        Curve = 1,
    };

    TweenSettings() = default;

    // A new record with every field copied; the curve and the completion event are the same
    // objects as this record's, so a listener added to one is added to both.
    TweenSettings Clone() const;

    // What transform-based providers animate; none: the provider's own transform.
    engine::Ref<engine::Transform> root;
    // Build and start the tween whenever the provider's object is enabled.
    bool playOnEnable = true;
    // The tweening library discards the tween when it completes.
    bool setAutoKill = true;
    // Run from the end value back to the start value.
    bool isPlayBackwards = false;
    float delay = 0.0f; // seconds before the tween starts
    float duration = 1.0f; // seconds of one play
    // Number of plays: 0 and 1 play once, -1 repeats forever.
    int32_t loopcount = 0;
    engine::tween::LoopType loopType = engine::tween::LoopType::Restart;
    TypeAnim typeAnim = TypeAnim::Ease;
    engine::tween::Ease ease = engine::tween::Ease::Linear;
    // Progress 0..1 to eased progress, when typeAnim is Curve.
    std::shared_ptr<engine::AnimationCurve> curve;
    engine::tween::UpdateType updateType = engine::tween::UpdateType::Normal;
    // Real time: the tween also runs while the game's time scale is 0.
    bool useUnscaledTime = false;
    // Invoked when the tween completes (never when it is killed).
    std::shared_ptr<engine::Event<>> eventCompleted;
};

LANESPLIT_ENUM_NAMES(TweenSettings::TypeAnim, Ease, Curve)

} // namespace Plintra
