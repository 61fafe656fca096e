#pragma once
// Tweens of UI components: canvas-group alpha, graphic colour and alpha, image fill. Filed under
// the component they animate; they end quietly when it is destroyed. A null target gives an empty
// handle.

#include "engine/core/color.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
} // namespace engine

namespace engine::tween {

Tween DOFade(CanvasGroup* target, float endValue, float duration);

Tween DOColor(Graphic* target, Color endValue, float duration);
// The alpha only.
Tween DOFade(Graphic* target, float endValue, float duration);
// Adds its change (the end value less the colour at the call) to whatever the colour is as it
// goes, so several on one graphic add up instead of overwriting each other.
Tween DOBlendableColor(Graphic* target, Color endValue, float duration);

// The end value is clamped to [0, 1].
Tween DOFillAmount(Image* target, float endValue, float duration);

} // namespace engine::tween
