/*
 * Picks one source and copies its index and scale-offset together, so the two stay matched. The
 * setters only store values; after Start, they reach the renderer at the next ApplyLightmapNow
 * call.
 */
#include "game/ride/Weather/LightmapConnection.h"

#include "engine/graphics/renderer.h"

void LightmapConnection::ApplyLightmapNow()
{
    engine::Renderer* own = GetComponent<engine::Renderer>();
    if (own == nullptr) {
        return;
    }
    const engine::Renderer* source = useoverrideObject ? overrideObject.get() : connectedRenderer.get();
    if (source != nullptr) {
        own->SetLightmapIndex(source->lightmapIndex());
        own->SetLightmapScaleOffset(source->lightmapScaleOffset());
    } else if (!useoverrideObject) {
        // Without an earlier AddData call this writes the defaults, index -1 included.
        own->SetLightmapIndex(lightmapIndex);
        own->SetLightmapScaleOffset(lightmapScaleOffset);
    }
}

void LightmapConnection::AddData(int32_t index, engine::Vector4 scaleOffset)
{
    lightmapIndex = index;
    lightmapScaleOffset = scaleOffset;
}

void LightmapConnection::AddRendererConnection(engine::Renderer* renderer)
{
    connectedRenderer = renderer;
}
