#pragma once
// Turns the root from the Euler angles `from` to `to` (degrees), its local or world rotation by
// `isLocal`, the way `rotateMode` says. The rotation it restores is the one found when its object
// was enabled.

#include "engine/core/vector.h"
#include "engine/tween/tween.h"
#include "uikit/Animation/Provider/TweenBaseProvider.h"

namespace Plintra {

class RotationProvider : public TweenBaseProvider {
public:
    RotationProvider() = default;
    RotationProvider(const RotationProvider&) = default;
    ~RotationProvider() override;

    // Plays (when the settings say so), then records the rotation Stop puts back.
    void OnEnable() override;
    engine::Boxed GetStartValue() override { return from; }
    engine::Boxed GetEndValue() override { return to; }
    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;

    bool isLocal = true;
    engine::tween::RotateMode rotateMode = engine::tween::RotateMode::Fast;
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Vector3 initialRotation;
};

} // namespace Plintra
