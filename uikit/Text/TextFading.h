#pragma once
// Pulses the colour of a UI rich-text component on the game clock (scaled time), one pulse every
// _duration seconds, so texts with the same duration pulse in step. With _fadeOut the colour moves
// from _color toward _colorEnd by sin(phase) (phase 0 to 1 in radians: up to about 0.84 of the way)
// and jumps back; without it, it goes from _colorEnd to _color at mid-period and back. _colorEnd's
// alpha is set to 0 when created, so by default the text fades out.

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/object.h"

namespace engine {
class UIRichText;
}

namespace Plintra {

class TextFading : public engine::Behaviour {
public:
    TextFading() = default;
    TextFading(const TextFading&) = default;
    ~TextFading() override;

    float _duration = 1.0f; // seconds of one pulse
    bool _fadeOut = true;
    // The text coloured: the one on this object when none is set when created.
    engine::Ref<engine::UIRichText> _text;
    engine::Color _color = engine::Color::white;
    engine::Color _colorEnd = engine::Color::white;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Plintra
