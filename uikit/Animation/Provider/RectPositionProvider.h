#pragma once
// Moves the root rectangle's anchored position from `from` to `to` (x and y). The root must be a
// rectangle transform set in the settings; otherwise a warning and nothing to animate.

#include "engine/core/vector.h"
#include "uikit/Animation/Provider/TweenBaseProvider.h"

namespace Plintra {

class RectPositionProvider : public TweenBaseProvider {
public:
    RectPositionProvider() = default;
    RectPositionProvider(const RectPositionProvider&) = default;
    ~RectPositionProvider() override;

    engine::Boxed GetStartValue() override { return from; }
    engine::Boxed GetEndValue() override { return to; }
    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;

    engine::Vector3 from;
    engine::Vector3 to;
    engine::Vector3 initialPosition;

private:
    bool played_ = false;
};

} // namespace Plintra
