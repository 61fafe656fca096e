/*
 * Turns a screen size into a scale factor and writes it to the root canvas on the same object.
 * Handle() does the writing and can be called again at will. Activation runs it and then lays the
 * root out, so that layout already sees the new factor.
 */
#include "engine/ui/canvas_scaler.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

#include <cmath>

namespace engine {

CanvasScaler::~CanvasScaler() = default;

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    matchWidthOrHeight_ = Mathf::Clamp01(match);
}

float CanvasScaler::ScaleFactorFor(Vector2 size) const
{
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) {
        return scaleFactor_;
    }
    // The negated tests also catch NaN. Past them both ratios are positive, as log2 below needs.
    if (!(referenceResolution_.x > 0.0f) || !(referenceResolution_.y > 0.0f) || !(size.x > 0.0f)
        || !(size.y > 0.0f)) {
        return 1.0f;
    }
    const float widthRatio = size.x / referenceResolution_.x;
    const float heightRatio = size.y / referenceResolution_.y;
    switch (screenMatchMode_) {
    case ScreenMatchMode::Expand:
        return Mathf::Min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
        return Mathf::Max(widthRatio, heightRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // A 1600 x 600 screen on an 800 x 600 reference with match 0.5 blends the logs 1 and 0 to 0.5,
    // a factor of about 1.41.
    const float blended
        = Mathf::LerpUnclamped(std::log2(widthRatio), std::log2(heightRatio), matchWidthOrHeight_);
    return std::exp2(blended);
}

void CanvasScaler::Handle()
{
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace) {
        return;
    }
    const float factor = ScaleFactorFor(canvas->renderingSize());
    // A zero or negative constant factor leaves the canvas's scale as it was.
    if (factor > 0.0f && factor != canvas->scaleFactor()) {
        canvas->SetScaleFactor(factor);
    }
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::OnActivated()
{
    Handle();
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->UpdateRootLayout();
    }
}

void CanvasScaler::OnDeactivated()
{
    // Without a scaler the canvas is at one canvas unit per pixel again.
    if (Canvas* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->isRootCanvas()) {
        canvas->SetScaleFactor(1.0f);
        canvas->SetReferencePixelsPerUnit(100.0f);
    }
}

} // namespace engine
