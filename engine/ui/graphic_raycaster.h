#pragma once
// Raycasters find the UI objects under a screen point for the event system. Each one registers
// while it is enabled; the event system asks them all and sorts the hits front to back.

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_event_data.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Graphic;
class Transform;

class BaseRaycaster : public Behaviour {
public:
    BaseRaycaster() = default;
    BaseRaycaster(const BaseRaycaster&) = default;
    ~BaseRaycaster() override;

    // Appends the hits at eventData.position.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // The camera the hits are seen through; nullptr for a screen-space overlay.
    virtual Camera* eventCamera() const = 0;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
};

// Hits the graphics of the canvas on its object (not those of nested canvases, which need their own
// raycaster): graphics that are raycast targets, contain the point, pass the raycast filters above
// them (masks, canvas groups) and, with ignoreReversedGraphics, face the camera. Hits are ordered
// by draw order, front first.
//
// It keeps its canvas's graphics in draw order between raycasts and builds the list again only when
// the canvas's tree changed shape (objects added, moved, reordered, activated or deactivated) or a
// canvas or graphic anywhere was enabled, disabled, added or removed.
class GraphicRaycaster : public BaseRaycaster {
public:
    // What in the world, in front of the canvas, stops the ray (through the physics world).
    enum class BlockingObjects : int32_t {
        None = 0,
        TwoD = 1,
        ThreeD = 2,
        All = 3,
    };

    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster&) = default;
    ~GraphicRaycaster() override;

    bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void SetIgnoreReversedGraphics(bool value) { ignoreReversedGraphics_ = value; }
    BlockingObjects blockingObjects() const { return blockingObjects_; }
    void SetBlockingObjects(BlockingObjects value) { blockingObjects_ = value; }
    int32_t blockingMask() const { return blockingMask_; }
    void SetBlockingMask(int32_t mask) { blockingMask_ = mask; }

    Canvas* canvas() const;
    // None for an overlay canvas (or a camera canvas without a camera); the canvas's camera, or
    // the main camera for a world canvas without one.
    Camera* eventCamera() const override;
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;

private:
    struct Query;
    // One graphic of the canvas and its place in the draw order of the canvas's sorting root.
    struct Entry {
        Ref<Graphic> graphic;
        int32_t depth = 0;
    };
    // One node of the tree under the sorting root as the list was built, in walking order.
    struct Node {
        const Transform* transform = nullptr; // compared, never followed
        int32_t childCount = 0;
        bool apart = false; // a nested canvas that sorts itself: its tree was not walked
    };
    bool ListIsCurrent(const Transform* root, uint64_t structure);
    bool SameShape(const Transform* node, size_t& at) const;
    void Build(Transform* root, const Canvas* own, uint64_t structure);
    void Visit(
        Transform* node, const Canvas* own, const Canvas* sortingRoot, const Canvas* nearest, int32_t& depth);
    void Test(Graphic* graphic, int32_t depth, const Query& query, std::vector<RaycastResult>& results);

    std::vector<Entry> graphics_;
    std::vector<Node> shape_;
    const Transform* builtRoot_ = nullptr;
    uint64_t builtStructure_ = 0;
    bool built_ = false;

    bool ignoreReversedGraphics_ = true;
    BlockingObjects blockingObjects_ = BlockingObjects::None;
    int32_t blockingMask_ = -1;
};

} // namespace engine
