#pragma once
// The UI's per-Runtime state: the live canvases, graphics, raycasters and event systems, the
// default UI material, and the two points of the frame where the UI runs:
// - FrameOrder::uiEvents, after the pending Start calls, posted actions and time have
//   advanced and before any Update: canvases are laid out to the screen and the current event
//   system turns this frame's input into pointer events, so every Update sees their results;
// - FrameOrder::uiGraphics, before the renderer's own Render hooks: canvases are laid out
//   again, colour fades advance and stale graphic meshes are rebuilt.

#include "engine/core/bounds.h"
#include "engine/core/runtime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class BaseRaycaster;
class Canvas;
class EventSystem;
class Graphic;
class Material;

// A list that tolerates removal while it is walked: removed slots read nullptr until Compact().
template <typename T>
class LiveList {
public:
    void Add(T* item) { items_.push_back(item); }
    void Remove(const T* item)
    {
        for (T*& slot : items_) {
            if (slot == item) {
                slot = nullptr;
                holes_ = true;
                return;
            }
        }
    }
    size_t size() const { return items_.size(); }
    T* operator[](size_t index) const { return items_[index]; }
    void Compact()
    {
        if (holes_) {
            std::erase(items_, nullptr);
            holes_ = false;
        }
    }

private:
    std::vector<T*> items_;
    bool holes_ = false;
};

class UISystem : public Subsystem {
public:
    // Answers whether something blocks a ray before `maxDistance` (a collider on a layer of
    // `layerMask`) and how far along it.
    using BlockingQuery
        = std::function<bool(const Ray& ray, float maxDistance, int32_t layerMask, float& distance)>;

    UISystem();
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    void Add(Canvas* canvas)
    {
        canvases_.Add(canvas);
        StructureChanged();
    }
    void Remove(const Canvas* canvas)
    {
        canvases_.Remove(canvas);
        StructureChanged();
    }
    void Add(Graphic* graphic)
    {
        graphics_.Add(graphic);
        StructureChanged();
    }
    void Remove(const Graphic* graphic)
    {
        graphics_.Remove(graphic);
        StructureChanged();
    }
    // Grows whenever a canvas or graphic is enabled, disabled, added or removed, or a canvas's
    // sorting changes: raycasters keep their graphic lists while it stays.
    uint64_t structureVersion() const { return structureVersion_; }
    void StructureChanged() { ++structureVersion_; }
    void Add(BaseRaycaster* raycaster) { raycasters_.Add(raycaster); }
    void Remove(const BaseRaycaster* raycaster) { raycasters_.Remove(raycaster); }
    void Add(EventSystem* eventSystem) { eventSystems_.Add(eventSystem); }
    void Remove(const EventSystem* eventSystem) { eventSystems_.Remove(eventSystem); }

    const LiveList<BaseRaycaster>& raycasters() const { return raycasters_; }
    // The active and enabled canvases, in the order they became so.
    const LiveList<Canvas>& canvases() const { return canvases_; }
    // The first enabled event system still enabled; nullptr when there is none.
    EventSystem* currentEventSystem() const;
    int32_t eventSystemCount() const;

    // The material of graphics that have none of their own ("UI/Default").
    const std::shared_ptr<Material>& defaultMaterial();

    // The physics world sets these so that raycasters can be blocked by 3D and 2D colliders.
    void SetBlockingQuery3D(BlockingQuery query) { blocking3D_ = std::move(query); }
    void SetBlockingQuery2D(BlockingQuery query) { blocking2D_ = std::move(query); }
    const BlockingQuery& blockingQuery3D() const { return blocking3D_; }
    const BlockingQuery& blockingQuery2D() const { return blocking2D_; }

    // Canvas scalers, then root canvases fitted to the screen or their camera.
    void UpdateLayout();
    // Stale meshes rebuilt.
    void UpdateGraphics();

private:
    // Colour fades moved on by the frame's time.
    void AdvanceFades();
    void ProcessEvents();

    LiveList<Canvas> canvases_;
    LiveList<Graphic> graphics_;
    LiveList<BaseRaycaster> raycasters_;
    LiveList<EventSystem> eventSystems_;
    std::shared_ptr<Material> defaultMaterial_;
    BlockingQuery blocking3D_;
    BlockingQuery blocking2D_;
    uint64_t structureVersion_ = 0;
    int eventsHook_ = 0;
    int renderHook_ = 0;
};

} // namespace engine
