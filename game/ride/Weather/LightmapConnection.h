#pragma once
// Copies baked-lighting placement onto the object's renderer before its first frame: from an
// override renderer, from a connected renderer, or the values stored here. The engine keeps the
// index and scale-offset on the renderer as data; it draws no lightmaps. Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <cstdint>

namespace engine {
class Renderer;
}

class LightmapConnection : public engine::Behaviour {
public:
    LightmapConnection() = default;
    LightmapConnection(const LightmapConnection&) = default;
    ~LightmapConnection() override = default;

    void Start() override { ApplyLightmapNow(); }

    // Nothing without an own renderer. With `useoverrideObject` the override's values are copied
    // (nothing when it is gone); otherwise the connected renderer's, or else the stored ones.
    void ApplyLightmapNow();
    void AddData(int32_t index, engine::Vector4 scaleOffset);
    void AddRendererConnection(engine::Renderer* renderer);

    bool useoverrideObject = false;
    engine::Ref<engine::Renderer> overrideObject;
    engine::Ref<engine::Renderer> connectedRenderer;
    int32_t lightmapIndex = -1;
    engine::Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
};
