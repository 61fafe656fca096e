/*
 * Drives the UI from two frame hooks, one for input and one for graphics, over lists of live
 * objects that register themselves. Both hooks begin with layout, so hit tests and meshes use
 * current rectangles. Objects may leave a list while it is walked; their slots read null until the
 * walk is over and the list is compacted.
 */
#include "engine/ui/ui_system.h"

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"

namespace engine {

UISystem::UISystem()
{
    // World colliders in front of a canvas block its graphics (when there is a physics world).
    blocking3D_ = [](const Ray& ray, float maxDistance, int32_t layerMask, float& distance) {
        // Finds the world without creating one, so a UI without physics is simply never blocked.
        if (FindSubsystem<PhysicsWorld>() == nullptr) {
            return false;
        }
        RaycastHit hit;
        if (!Physics::Raycast(ray, hit, maxDistance, layerMask)) {
            return false;
        }
        distance = hit.distance;
        return true;
    };
    Runtime* runtime = Runtime::current();
    eventsHook_ = runtime->AddFrameHook(FrameOrder::uiEvents, [this] { ProcessEvents(); });
    // The order matters: meshes depend on the rectangles and scale set by layout, and the layout
    // is repeated because Update code may have moved things since the events hook.
    renderHook_ = runtime->AddFrameHook(FrameOrder::uiGraphics, [this] {
        UpdateLayout();
        AdvanceFades();
        UpdateGraphics();
    });
}

UISystem::~UISystem()
{
    if (Runtime* runtime = Runtime::current()) {
        // The hooks capture this, so they must not outlive the system.
        runtime->RemoveFrameHook(eventsHook_);
        runtime->RemoveFrameHook(renderHook_);
    }
}

EventSystem* UISystem::currentEventSystem() const
{
    for (size_t i = 0; i < eventSystems_.size(); ++i) {
        if (EventSystem* system = eventSystems_[i]) {
            return system;
        }
    }
    return nullptr;
}

int32_t UISystem::eventSystemCount() const
{
    int32_t count = 0;
    for (size_t i = 0; i < eventSystems_.size(); ++i) {
        count += eventSystems_[i] != nullptr ? 1 : 0;
    }
    return count;
}

const std::shared_ptr<Material>& UISystem::defaultMaterial()
{
    if (!defaultMaterial_) {
        defaultMaterial_
            = std::make_shared<Material>(std::string(Material::uiDefaultShader), "Default UI Material");
    }
    return defaultMaterial_;
}

void UISystem::UpdateLayout()
{
    // Walks by index and reads size() on each pass: a canvas added by a callback can make the
    // vector reallocate, which would invalidate iterators.
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* canvas = canvases_[i];
        if (canvas == nullptr || !canvas->isRootCanvas()) {
            continue;
        }
        if (auto* scaler = canvas->GetComponent<CanvasScaler>();
            scaler != nullptr && scaler->isActiveAndEnabled()) {
            // The scaler goes first because the root layout relies on the scale it sets.
            scaler->Handle();
        }
        canvas->UpdateRootLayout();
    }
    // Compacting inside the loop would shift later entries down and skip some.
    canvases_.Compact();
}

void UISystem::AdvanceFades()
{
    const float delta = Time::deltaTime();
    const float unscaledDelta = Time::unscaledDeltaTime();
    // Each graphic gets both times, as a fade may ignore the time scale. Null slots stay until
    // UpdateGraphics() compacts the list.
    for (size_t i = 0; i < graphics_.size(); ++i) {
        if (Graphic* graphic = graphics_[i]) {
            graphic->AdvanceFade(delta, unscaledDelta);
        }
    }
}

void UISystem::UpdateGraphics()
{
    for (size_t i = 0; i < graphics_.size(); ++i) {
        if (Graphic* graphic = graphics_[i]) {
            graphic->Rebuild();
        }
    }
    graphics_.Compact();
}

void UISystem::ProcessEvents()
{
    UpdateLayout();
    if (EventSystem* system = currentEventSystem()) {
        system->Process();
    }
    eventSystems_.Compact();
    raycasters_.Compact();
}

} // namespace engine
