#pragma once
// Switches an object on or off over time: the object takes `from` when the animation starts and is
// active exactly while the value (from `from` to `to`, true as 1) is above 0. Stopping puts back
// the active flag the object had.

#include "engine/core/object.h"
#include "uikit/Animation/Provider/TweenBaseProvider.h"

namespace engine {
class GameObject;
}

namespace Plintra {

class ActiveStateProvider : public TweenBaseProvider {
public:
    ActiveStateProvider() = default;
    ActiveStateProvider(const ActiveStateProvider&) = default;
    ~ActiveStateProvider() override;

    engine::Boxed GetStartValue() override { return from; }
    engine::Boxed GetEndValue() override { return to; }
    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;

    engine::Ref<engine::GameObject> targetObject;
    bool from = false;
    bool to = false;
    bool initialActive = false;

private:
    bool played_ = false;
};

} // namespace Plintra
