/*
 * Finds the canvas and camera behind a UI element, tells whether the pointer is over UI, and
 * converts positions between world, screen and canvas space. FlexPosition and
 * ConvertToUICameraSpace first look at the render mode of the canvas held by Main::UI(): an
 * overlay canvas goes through OverlayPoint, any other through the cameras passed in. That canvas
 * is looked up on each call, so a changed render mode takes effect at once.
 */
#include "framework/Utility/CanvasUtils.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/UI/UIManager.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"

#include <cmath>
#include <vector>

namespace Zarvo {

namespace {

// A missing manager or canvas counts as not overlay, which sends callers down the camera path,
// where their camera must not be null.
bool UICanvasIsOverlay()
{
    const UIManager* ui = Main::UI();
    const engine::Canvas* canvas = ui != nullptr ? ui->Canvas() : nullptr;
    return canvas != nullptr && canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
}

// The pivot's place in the rect's own coordinates, counted from its minimum corner: width 100,
// pivot 0.25 and xMin -25 give 25 - 25 = 0.
engine::Vector2 RectOffset(const engine::RectTransform* rect)
{
    const engine::Rect area = rect->rect();
    const engine::Vector2 pivot = rect->pivot();
    return {area.width * pivot.x + area.xMin(), area.height * pivot.y + area.yMin()};
}

} // namespace

engine::Canvas* CanvasUtils::GetCanvas(const engine::Transform* transform)
{
    // The search includes the transform itself and stops at the nearest canvas, so a nested canvas
    // is returned rather than the root one. A null transform gives nullptr.
    for (const engine::Transform* at = transform; at != nullptr; at = at->parent()) {
        if (auto* canvas = at->gameObject()->GetComponent<engine::Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

engine::Camera* CanvasUtils::GetCanvasCamera(const engine::Transform* canvasChild)
{
    const engine::Canvas* canvas = GetCanvas(canvasChild);
    if (canvas == nullptr || canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay) {
        // Null is also what the rect transform utilities expect as the camera of an overlay
        // canvas, so the result can be passed to them directly.
        return nullptr;
    }
    return canvas->worldCamera();
}

bool CanvasUtils::IsPointerOverUI()
{
    const engine::EventSystem* events = engine::EventSystem::current();
    if (events != nullptr && events->IsPointerOverGameObject()) {
        return true;
    }
    // The raycast runs only when the event system gave no positive answer. With no current event
    // system it returns false as well.
    return IsPointerOverUIObject();
}

bool CanvasUtils::IsPointerOverUIObject()
{
    const engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) {
        return false;
    }
    engine::PointerEventData pointer;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    // A fresh event carrying just the mouse position is enough for the raycast; the results stay
    // local to this call.
    pointer.position = engine::Vector2(mouse.x, mouse.y);
    std::vector<engine::RaycastResult> results;
    events->RaycastAll(pointer, results);
    return !results.empty();
}

engine::Vector3 CanvasUtils::OverlayPoint(const engine::Transform* pointTarget)
{
    const auto* rect = dynamic_cast<const engine::RectTransform*>(pointTarget);
    if (rect == nullptr) {
        return engine::Vector3::zero;
    }
    const UIManager* ui = Main::UI();
    const engine::Canvas* canvas = ui != nullptr ? ui->Canvas() : nullptr;
    const engine::Camera* camera = canvas != nullptr ? canvas->worldCamera() : nullptr;
    const engine::Vector3 position = rect->position();
    engine::Vector3 world;
    // On an overlay canvas world units are screen pixels, so the rect's x and y can serve as the
    // screen point. Failure returns zero, which callers cannot tell from a real point at the
    // origin.
    if (!engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
            *rect, engine::Vector2(position.x, position.y), camera, world)) {
        return engine::Vector3::zero;
    }
    return world;
}

engine::Vector3 CanvasUtils::FlexPosition(const engine::Transform* pointTarget, const engine::Camera* camUI)
{
    if (UICanvasIsOverlay()) {
        return OverlayPoint(pointTarget);
    }
    // The point goes to screen space and back with its depth replaced by the camera's distance
    // from z = 0. A UI camera at z = -10 looking along z uses depth 10, so the result lands on the
    // plane z = 0.
    const engine::Vector3 screen = camUI->WorldToScreenPoint(pointTarget->position());
    return camUI->ScreenToWorldPoint(
        engine::Vector3(screen.x, screen.y, std::fabs(camUI->transform()->position().z)));
}

engine::Vector3 CanvasUtils::ConvertToUICameraSpace(
    const engine::Transform* pointTarget, const engine::Camera* mainCamera, const engine::Camera* uiCamera)
{
    if (UICanvasIsOverlay()) {
        return OverlayPoint(pointTarget);
    }
    const engine::Vector3 screen = mainCamera->WorldToScreenPoint(pointTarget->position());
    // Screen z is the distance in front of the camera. A negative one must stop here, because
    // projecting a point behind the camera would give a mirrored position.
    if (screen.z < 0.0f) {
        engine::Debug::LogWarning("Object is behind the main camera, unable to convert position.");
        return engine::Vector3::zero;
    }
    const engine::Vector3 world = uiCamera->ScreenToWorldPoint(screen);
    // The depth came from the main camera and means nothing to the UI, so z is flattened to 0.
    return engine::Vector3(world.x, world.y, 0.0f);
}

engine::Vector2 CanvasUtils::WorldToCanvasPosition(
    const engine::Canvas* canvas, const engine::Camera* camera, engine::Vector3 position)
{
    const engine::Vector3 viewport = camera->WorldToViewportPoint(position);
    const engine::RectTransform* rect = canvas->rectTransform();
    const engine::Vector2 size = rect->sizeDelta();
    const engine::Vector2 pivot = rect->pivot();
    // Viewport coordinates run from 0 to 1 from the lower left corner, and subtracting size times
    // pivot makes them relative to the pivot. Width 1080, pivot 0.5 and viewport x 0.75 give 810 -
    // 540 = 270.
    return {viewport.x * size.x - size.x * pivot.x, viewport.y * size.y - size.y * pivot.y};
}

engine::Vector3 CanvasUtils::WorldToCanvasPosition(
    const engine::Canvas* canvas, const engine::Camera* camera, const engine::Transform* transform)
{
    const engine::Vector3 viewport = camera->WorldToViewportPoint(transform->position());
    const engine::RectTransform* rect = canvas->rectTransform();
    const engine::Rect area = rect->rect();
    // Here the offset is measured from the centre whatever the pivot is, and the size comes from
    // the laid-out rect instead of sizeDelta.
    const engine::Vector3 local((viewport.x - 0.5f) * area.width, (viewport.y - 0.5f) * area.height, 0.0f);
    const engine::Vector3 world = rect->TransformPoint(local);
    // The result is expressed in the parent's space, so it suits a local position of this
    // transform. Without a parent, the transform's own space is used.
    const engine::Transform* space = transform->parent() != nullptr ? transform->parent() : transform;
    return space->InverseTransformPoint(world);
}

engine::Vector2 CanvasUtils::SwitchToRectTransform(
    const engine::RectTransform* from, const engine::RectTransform* to)
{
    // The null camera makes world x and y count as screen pixels, as on an overlay canvas. The
    // conversion into the target below uses null too, so both steps agree.
    const engine::Vector2 screen
        = engine::RectTransformUtility::WorldToScreenPoint(nullptr, from->position());
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *to, screen + RectOffset(from), nullptr, local);
    return local - RectOffset(to);
}

} // namespace Zarvo
