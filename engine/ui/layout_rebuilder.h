#pragma once
// Runs the layout passes.
//
// A layout root is an active layout group whose parent has none; the passes over its subtree go:
// horizontal inputs (every active layout element, children before parents, recursing through
// objects that have a layout element or group), horizontal layout (every active layout controller,
// parents before children, recursing through objects that have one), then the vertical input and
// layout passes.
//
// The layout system lays out every root again when what its layout reads has changed since its
// last layout: a group's settings, the group's rectangle, or a participating child (which children,
// their order, their sizes and layout sizes). Children's positions are not among them, so
// something that moves a child (a tween) is not undone until the layout changes. It runs just
// before the UI processes input and again before it draws, after the canvases are fitted, roots
// nearer the scene root first.

#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class LayoutGroup;
class RectTransform;

struct LayoutRebuilder {
    // The four passes over the subtree at `layoutRoot`, now.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
};

class LayoutSystem : public Subsystem {
public:
    LayoutSystem();
    ~LayoutSystem() override;
    LayoutSystem(const LayoutSystem&) = delete;
    LayoutSystem& operator=(const LayoutSystem&) = delete;

    void Add(LayoutGroup* group) { groups_.Add(group); }
    void Remove(const LayoutGroup* group) { groups_.Remove(group); }

    // Lays out every root whose inputs changed since its last layout.
    void Update();

    // Whether the object has an active and enabled layout group.
    static bool HasLayoutGroup(const GameObject* object);

private:
    // A hash of what the layout of the subtree at `root` reads.
    static uint64_t SignatureOf(const RectTransform* root);
    static void Describe(uint64_t& hash, const RectTransform* rect);

    LiveList<LayoutGroup> groups_;
    // The roots of a pass with their depth, kept to reuse the storage.
    std::vector<std::pair<int32_t, LayoutGroup*>> roots_;
    int eventsHook_ = 0;
    int renderHook_ = 0;
};

} // namespace engine
