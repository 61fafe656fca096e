#pragma once
// Scales the root from `from` to `to`. The scale it restores is the one found when its object was
// enabled: `from` when it played on enable, else the scale the element had.

#include "engine/core/vector.h"
#include "uikit/Animation/Provider/TweenBaseProvider.h"

namespace Plintra {

class ScaleProvider : public TweenBaseProvider {
public:
    ScaleProvider() = default;
    ScaleProvider(const ScaleProvider&) = default;
    ~ScaleProvider() override;

    // Plays (when the settings say so), then records the scale Stop puts back.
    void OnEnable() override;
    engine::Boxed GetStartValue() override { return from; }
    engine::Boxed GetEndValue() override { return to; }
    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;

    engine::Vector3 from;
    engine::Vector3 to = engine::Vector3::one;
    engine::Vector3 initialScale = engine::Vector3::one;
};

} // namespace Plintra
