/*
 * Finds how canvases nest and fits root canvases to the screen or a camera. Nesting is not stored:
 * parentCanvas, rootCanvas and sortingRoot walk up the transforms at each call, so enabling,
 * disabling or reparenting a canvas takes effect at the next query. Getters for mode, camera,
 * scale and pixel settings answer from the root's fields, and those for sorting from the sorting
 * root's. UpdateRootLayout reads the fields directly, since it goes on only for a root.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"

#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_system.h"

#include <cmath>

namespace engine {

namespace {

Canvas* EnabledCanvasOn(const GameObject* object)
{
    if (!object->activeInHierarchy()) {
        return nullptr;
    }
    for (int32_t i = 0; i < object->componentCount(); ++i) {
        if (auto* canvas = dynamic_cast<Canvas*>(object->GetComponentAtIndex(i));
            canvas != nullptr && canvas->enabled() && !canvas->destroyed()) {
            return canvas;
        }
    }
    return nullptr;
}

// Calls a setter only for a value that differs, so a settled canvas is not written to again each
// frame. Both anchors go to the same point, which makes the size delta the whole size.
void SetIfChanged(RectTransform* rt, Vector2 anchor, Vector2 pivot, Vector2 size)
{
    const auto differs = [](Vector2 a, Vector2 b) { return a.x != b.x || a.y != b.y; };
    if (differs(rt->anchorMin(), anchor)) {
        rt->SetAnchorMin(anchor);
    }
    if (differs(rt->anchorMax(), anchor)) {
        rt->SetAnchorMax(anchor);
    }
    if (differs(rt->pivot(), pivot)) {
        rt->SetPivot(pivot);
    }
    if (differs(rt->sizeDelta(), size)) {
        rt->SetSizeDelta(size);
    }
}

// Gives the transform a uniform world scale, whatever its parent's scale.
void SetWorldScale(Transform* transform, float scale)
{
    const Transform* parent = transform->parent();
    const Vector3 above = parent != nullptr ? parent->lossyScale() : Vector3::one;
    // Divides out the parent's scale per axis: a wanted 2 under a parent scale of 4 gives a local
    // 0.5. An axis the parent scales to 0 takes the wanted scale as it is, avoiding a division by
    // zero.
    const Vector3 local(above.x != 0.0f ? scale / above.x : scale, above.y != 0.0f ? scale / above.y : scale,
        above.z != 0.0f ? scale / above.z : scale);
    const Vector3 now = transform->localScale();
    if (now.x != local.x || now.y != local.y || now.z != local.z) {
        transform->SetLocalScale(local);
    }
}

} // namespace

Canvas* FindCanvasFrom(const Transform* transform)
{
    for (const Transform* at = transform; at != nullptr; at = at->parent()) {
        if (Canvas* canvas = EnabledCanvasOn(at->gameObject())) {
            return canvas;
        }
    }
    return nullptr;
}

Canvas::~Canvas() = default;

void Canvas::ForceUpdateCanvases()
{
    if (UISystem* ui = GetOrAddSubsystem<UISystem>()) {
        // Layout comes before graphics, so that the graphics are rebuilt from the final sizes.
        ui->UpdateLayout();
        if (LayoutSystem* layout = FindSubsystem<LayoutSystem>()) {
            layout->Update();
        }
        ui->UpdateGraphics();
    }
}

void Canvas::OnActivated()
{
    // Needed before UpdateRootLayout below, which does nothing when the transform is not a
    // RectTransform.
    gameObject()->AddComponent<RectTransform>();
    if (UISystem* ui = GetOrAddSubsystem<UISystem>()) {
        ui->Add(this);
    }
    // The scaler goes first, so that a scale factor it sets already counts in the layout that
    // follows.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->isActiveAndEnabled()) {
        scaler->Handle();
    }
    UpdateRootLayout();
}

void Canvas::OnDeactivated()
{
    if (UISystem* ui = FindSubsystem<UISystem>()) {
        ui->Remove(this);
    }
}

RectTransform* Canvas::rectTransform() const
{
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Canvas::parentCanvas() const
{
    // The search starts at the parent, so a canvas never finds itself or another canvas on its own
    // object.
    const Transform* parent = transform()->parent();
    return parent != nullptr ? FindCanvasFrom(parent) : nullptr;
}

Canvas* Canvas::rootCanvas() const
{
    auto* root = const_cast<Canvas*>(this);
    for (Canvas* above = root->parentCanvas(); above != nullptr; above = above->parentCanvas()) {
        root = above;
    }
    return root;
}

Canvas* Canvas::sortingRoot() const
{
    auto* at = const_cast<Canvas*>(this);
    // Stops at the first canvas that overrides, even a nested one: with A above B above C and only
    // B overriding, C and B sort by B.
    while (!at->overrideSorting_) {
        Canvas* above = at->parentCanvas();
        if (above == nullptr) {
            break;
        }
        at = above;
    }
    return at;
}

void Canvas::SetOverrideSorting(bool value)
{
    if (overrideSorting_ != value) {
        overrideSorting_ = value;
        if (UISystem* ui = engine::FindSubsystem<UISystem>()) {
            ui->StructureChanged();
        }
    }
}

RenderMode Canvas::renderMode() const
{
    // A nested canvas keeps its own stored mode, which counts again once it becomes a root.
    const Canvas* root = rootCanvas();
    return root == this ? renderMode_ : root->renderMode_;
}

int32_t Canvas::sortingOrder() const
{
    const Canvas* root = sortingRoot();
    return root->sortingOrder_;
}

const std::string& Canvas::sortingLayerName() const
{
    return sortingRoot()->sortingLayerName_;
}

bool Canvas::pixelPerfect() const
{
    const Canvas* root = rootCanvas();
    return root == this ? pixelPerfect_ : root->pixelPerfect_;
}

float Canvas::scaleFactor() const
{
    const Canvas* root = rootCanvas();
    return root == this ? scaleFactor_ : root->scaleFactor_;
}

void Canvas::SetScaleFactor(float factor)
{
    // Written as a negation so that NaN is refused too. The factor must stay above 0 because
    // UpdateRootLayout divides by it.
    if (!(factor > 0.0f)) {
        Debug::LogWarning("Canvas scale factor must be above 0, got " + std::to_string(factor), this);
        return;
    }
    scaleFactor_ = factor;
}

float Canvas::referencePixelsPerUnit() const
{
    const Canvas* root = rootCanvas();
    return root == this ? referencePixelsPerUnit_ : root->referencePixelsPerUnit_;
}

Camera* Canvas::worldCamera() const
{
    const Canvas* root = rootCanvas();
    return root == this ? worldCamera_.get() : root->worldCamera_.get();
}

Vector2 Canvas::renderingSize() const
{
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceCamera && root->worldCamera_) {
        const Rect pixels = root->worldCamera_->pixelRect();
        return {pixels.width, pixels.height};
    }
    return ScreenState::Size();
}

void Canvas::UpdateRootLayout()
{
    RectTransform* rt = rectTransform();
    // Nested and world-space canvases keep the transform they were given.
    if (rt == nullptr || !isActiveAndEnabled() || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) {
        return;
    }
    const Vector2 pixels = renderingSize();
    // A 1920x1080 screen at a scale factor of 2 gives a canvas of 960x540 units.
    SetIfChanged(rt, Vector2::zero, Vector2(0.5f, 0.5f), pixels / scaleFactor_);
    const Camera* camera = worldCamera_.get();
    if (renderMode_ == RenderMode::ScreenSpaceCamera && camera != nullptr) {
        // One canvas unit covers scaleFactor pixels of the camera's view at the plane's distance.
        const float viewHeight = camera->orthographic()
            ? 2.0f * camera->orthographicSize()
            : 2.0f * planeDistance_ * std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        const Transform* eye = camera->transform();
        const Vector3 position = eye->position() + eye->forward() * planeDistance_;
        if (rt->position() != position || rt->rotation() != eye->rotation()) {
            rt->SetPositionAndRotation(position, eye->rotation());
        }
        // An orthographic size of 5 shows 10 world units; over 1000 pixels at a scale factor of 2,
        // a canvas unit becomes 0.02 world units. A view without height takes scale 1 rather than
        // dividing by zero.
        SetWorldScale(rt, pixels.y > 0.0f ? viewHeight / pixels.y * scaleFactor_ : 1.0f);
        return;
    }
    // Also reached in camera mode without a camera. The pivot is the centre, so placing it at half
    // the pixel size, (960, 540) for 1920x1080, puts the bottom-left corner at the world origin.
    const Vector3 position(pixels.x * 0.5f, pixels.y * 0.5f, 0.0f);
    if (rt->position() != position || rt->rotation() != Quaternion::identity) {
        rt->SetPositionAndRotation(position, Quaternion::identity);
    }
    SetWorldScale(rt, scaleFactor_);
}

} // namespace engine
