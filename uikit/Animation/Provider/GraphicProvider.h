#pragma once
// Tweens the colour of a graphic: `graphic`, or the graphic of its own object when unset. With
// more than one such provider on its object, each tween adds its change to the colour instead of
// overwriting it, so their changes add up.

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "uikit/Animation/Provider/TweenBaseProvider.h"

namespace engine {
class Graphic;
}

namespace Plintra {

class GraphicProvider : public TweenBaseProvider {
public:
    GraphicProvider() = default;
    GraphicProvider(const GraphicProvider&) = default;
    ~GraphicProvider() override;

    engine::Boxed GetStartValue() override { return from; }
    engine::Boxed GetEndValue() override { return to; }
    void ProgressTween(bool isPlayBackwards) override;
    // Puts back the colour the last play found.
    void Stop() override;

    engine::Ref<engine::Graphic> graphic;
    engine::Color from{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color to{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color startColor{0.0f, 0.0f, 0.0f, 0.0f};

private:
    engine::Graphic* Subject() const;

    bool played_ = false;
};

} // namespace Plintra
