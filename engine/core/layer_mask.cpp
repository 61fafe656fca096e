/*
 * Finds layers in the current Runtime's name table and combines them into bit masks; without a
 * Runtime, lookups find nothing and a rename only logs an error.
 */
#include "engine/core/layer_mask.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

int32_t LayerMask::NameToLayer(std::string_view name)
{
    Runtime* runtime = Runtime::current();
    // Unnamed layers hold an empty string, so an empty name would otherwise match one of them.
    if (runtime == nullptr || name.empty()) {
        return -1;
    }
    // If two layers share a name, the lower index wins.
    for (int32_t i = 0; i < 32; ++i) {
        if (runtime->layers().names[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int32_t layer)
{
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr || layer < 0 || layer > 31) {
        return {};
    }
    return runtime->layers().names[layer];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    int32_t mask = 0;
    for (std::string_view name : names) {
        const int32_t layer = NameToLayer(name);
        if (layer >= 0) {
            // Layers 1 and 4 give 2 | 16 = 18.
            mask |= 1 << layer;
        }
    }
    return mask;
}

void LayerMask::SetLayerName(int32_t layer, std::string name)
{
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr || layer < 0 || layer > 31) {
        Debug::LogError("SetLayerName: layer " + std::to_string(layer) + " is outside 0-31");
        return;
    }
    runtime->layers().names[layer] = std::move(name);
}

} // namespace engine
