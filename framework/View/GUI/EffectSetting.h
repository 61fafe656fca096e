#pragma once
// One named effect of the UI particles: how many icons a burst has, how they drop around their
// spawn point and how they move on to the target (a line, a path through waypoints, jumps, an arc
// or a wave), with their scaling, random delays and durations, and the callback after a burst.

#include "framework/Utility/MinMaxFloat.h"

#include "engine/core/action.h"
#include "engine/core/animation_curve.h"
#include "engine/core/enum_names.h"
#include "engine/core/vector.h"
#include "engine/tween/ease.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zarvo {

enum class TypeAnimation : int32_t {
    Ease = 0,
    Curve = 1,
};
LANESPLIT_ENUM_NAMES(TypeAnimation, Ease, Curve)

enum class TypeMove : int32_t {
    Straight = 0,
    Beziers = 1,
    CatmullRom = 2,
    Path = 3,
    DoJump = 4,
    Around = 5,
    Sin = 6,
};
LANESPLIT_ENUM_NAMES(TypeMove, Straight, Beziers, CatmullRom, Path, DoJump, Around, Sin)

struct EffectSetting {
    // Whether the move flies along `paths` (and so needs the list).
    static bool IsPathMove(TypeMove typeMove);

    // A copy sharing the `paths` list with this setting.
    EffectSetting Clone() const { return *this; }
    // For the editor: the drop's ease or its curve is shown.
    bool isShowEase() const { return typeAnimationDrop == TypeAnimation::Ease && isDrop; }
    bool isShowCurve() const { return typeAnimationDrop == TypeAnimation::Curve && isDrop; }

    // The key of UIParticle::Spawn.
    std::string name;
    int32_t numberOfEffects = 10;
    bool isDrop = true;
    float sphereRadius = 1.0f;
    // Seconds.
    MinMaxFloat delayDrop;
    MinMaxFloat timeDrop;
    bool isScaleDrop = false;
    float scaleDropStart = 1.0f;
    float scaleDropEnd = 1.0f;
    TypeAnimation typeAnimationDrop = TypeAnimation::Ease;
    engine::tween::Ease easeDrop = engine::tween::Ease::Linear;
    engine::AnimationCurve curveDrop;
    TypeMove typeMove = TypeMove::Straight;
    // Waypoints of the path moves, in world coordinates; shared by the setting's copies.
    std::shared_ptr<std::vector<engine::Vector3>> paths;
    TypeAnimation typeAnimationMove = TypeAnimation::Ease;
    // The move's ease, also that of its scaling.
    engine::tween::Ease easeMove = engine::tween::Ease::Linear;
    engine::AnimationCurve curveMove;
    bool isScaleMove = false;
    float scaleMoveStart = 1.0f;
    float scaleMoveTarget = 1.0f;
    MinMaxFloat jumpPower;
    int32_t jumpNumber = 0;
    // The arc's mid-point offset along x and z.
    MinMaxFloat midPointOffsetX;
    MinMaxFloat midPointOffsetZ;
    // Points of the wave.
    int32_t pointsCount = 10;
    // The arc's height and the wave's amplitude.
    MinMaxFloat height;
    MinMaxFloat timeMove;
    MinMaxFloat delayMove;
    engine::Action<> OnCompleted;

    // Set by a spawn: where the burst starts and where it flies to.
    engine::Vector3 pointSpawn;
    engine::Vector3 pointTarget;
};

} // namespace Zarvo
