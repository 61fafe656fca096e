#pragma once
// The root of a UI tree. A root canvas (one with no enabled canvas above it) fits its RectTransform
// to what it draws on:
// - screen-space overlay: the screen, in pixels, scaled by the scale factor (a canvas unit is
//   scaleFactor pixels and world space is screen pixels from the bottom-left);
// - screen-space camera: its world camera's view, on a plane `planeDistance` in front of it,
//   sized and scaled the same way; without a camera it behaves as an overlay;
// - world space: wherever its transform puts it; nothing is driven.
// A canvas below another is nested: it is laid out as an ordinary element and draws with its root,
// unless it overrides the sorting.

#include "engine/core/behaviour.h"
#include "engine/core/rect_transform.h"
#include "engine/graphics/camera.h"

#include <cstdint>
#include <string>

namespace engine {

enum class RenderMode : int32_t {
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2,
};

class Canvas : public Behaviour {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    ~Canvas() override;

    // Lays out every canvas and rebuilds every stale graphic now, instead of at the frame's render.
    static void ForceUpdateCanvases();

    // A nested canvas answers its root's mode and camera.
    RenderMode renderMode() const;
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }

    // Draw order among canvases: higher is drawn later, on top. A nested canvas that does not
    // override the sorting answers its parent's values.
    int32_t sortingOrder() const;
    void SetSortingOrder(int32_t order) { sortingOrder_ = order; }
    const std::string& sortingLayerName() const;
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value);
    bool pixelPerfect() const;
    void SetPixelPerfect(bool value) { pixelPerfect_ = value; }

    // Canvas units per screen pixel at a root; a nested canvas answers its root's. Values of 0 or
    // less are refused with a warning.
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    // Sprite pixels per canvas unit at a sprite's own pixels-per-unit (a nested canvas answers its
    // root's).
    float referencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    // The topmost enabled canvas above this one, or this one.
    Canvas* rootCanvas() const;
    // The nearest enabled canvas above this one.
    Canvas* parentCanvas() const;
    // The canvas that owns this one's draw order: the nearest one, from this one up, that is a root
    // or overrides the sorting.
    Canvas* sortingRoot() const;

    // The pixel size of what a root canvas draws on: the screen, or its camera's pixel rectangle.
    Vector2 renderingSize() const;

    RectTransform* rectTransform() const;

    // Fits a root canvas's RectTransform to the screen or its camera. Run by the UI each frame.
    void UpdateRootLayout();

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int32_t sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
    bool overrideSorting_ = false;
    bool pixelPerfect_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

// The nearest enabled canvas on `transform`'s object or above it; nullptr when there is none.
Canvas* FindCanvasFrom(const Transform* transform);

} // namespace engine
