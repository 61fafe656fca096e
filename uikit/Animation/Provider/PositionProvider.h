#pragma once
// Moves its own object from `from` to `to`, in local or world space. Stopping puts back the local
// position it had.

#include "engine/core/vector.h"
#include "uikit/Animation/Provider/TweenBaseProvider.h"

namespace Plintra {

class PositionProvider : public TweenBaseProvider {
public:
    PositionProvider() = default;
    PositionProvider(const PositionProvider&) = default;
    ~PositionProvider() override;

    engine::Boxed GetStartValue() override { return from; }
    engine::Boxed GetEndValue() override { return to; }
    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;

    engine::Vector3 from;
    engine::Vector3 to;
    engine::Vector3 initialPosition;
    // Authored on templates; nothing reads it.
    bool isResetToFrom = false;
    bool isLocal = true;

private:
    bool played_ = false;
};

} // namespace Plintra
