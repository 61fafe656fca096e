/*
 * Awake settles which text to colour and makes the end colour transparent; Update then derives the
 * colour from the game clock alone, so no progress is stored between frames.
 */
#include "uikit/Text/TextFading.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/ui/ui_rich_text.h"

#include <cmath>

namespace Plintra {

TextFading::~TextFading() = default;

void TextFading::Awake()
{
    if (!_text) {
        _text = GetComponent<engine::UIRichText>();
    }
    _colorEnd.a = 0.0f;
}

void TextFading::Update()
{
    engine::UIRichText* text = _text.get();
    if (text == nullptr) {
        return;
    }
    const float phase = std::fmod(engine::Time::time() / _duration, 1.0f);
    if (_fadeOut) {
        const float f = engine::Mathf::Clamp01(std::sin(phase));
        text->SetColor(_color + (_colorEnd - _color) * f);
    } else {
        // A parabola that is 0 at phase 0, 0.75 at 0.25, 1 at 0.5, and falls back to 0 at phase 1.
        const float f = engine::Mathf::Clamp01(4.0f * phase - 4.0f * phase * phase);
        text->SetColor(_colorEnd + (_color - _colorEnd) * f);
    }
}

} // namespace Plintra
