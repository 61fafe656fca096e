#pragma once
// Sets the scale factor of the root canvas on its object from the screen size, every frame the UI
// lays out (and at once through Handle()).
//
// Scale with screen size, matching width or height: the factor is 2 ^ lerp(log2(screen width /
// reference width), log2(screen height / reference height), match), so match 0 follows the width,
// 1 the height, and values between blend them geometrically. Expand takes the smaller of the two
// ratios (the whole reference area stays visible), Shrink the larger.

#include "engine/core/behaviour.h"
#include "engine/core/vector.h"

#include <cstdint>

namespace engine {

class Canvas;

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode : int32_t {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
    };
    enum class ScreenMatchMode : int32_t {
        MatchWidthOrHeight = 0,
        Expand = 1,
        Shrink = 2,
    };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;
    ~CanvasScaler() override;

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
    // The factor of ConstantPixelSize.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
    // Clamped to [0, 1].
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);

    // The factor this scaler gives for a screen of `size` pixels.
    float ScaleFactorFor(Vector2 size) const;
    // Applies the factor and reference pixels per unit to the canvas now.
    void Handle();

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
};

} // namespace engine
