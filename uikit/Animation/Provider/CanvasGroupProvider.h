#pragma once
// Fades the alpha of the canvas group on its own object, which it adds when there is none.

#include "engine/core/object.h"
#include "uikit/Animation/Provider/TweenBaseProvider.h"

namespace engine {
class CanvasGroup;
}

namespace Plintra {

class CanvasGroupProvider : public TweenBaseProvider {
public:
    CanvasGroupProvider() = default;
    CanvasGroupProvider(const CanvasGroupProvider&) = default;
    ~CanvasGroupProvider() override;

    engine::Boxed GetStartValue() override { return from; }
    engine::Boxed GetEndValue() override { return to; }
    void ProgressTween(bool isPlayBackwards) override;
    // Puts back the alpha the last play found.
    void Stop() override;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    float from = 0.0f;
    float to = 1.0f;
    float initialAlpha = 0.0f;

private:
    bool played_ = false;
};

} // namespace Plintra
