#pragma once
// Layer names (0-31) and masks of layers.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The names of the 32 layers, owned by the Runtime. Layers 0, 1, 2, 4 and 5 have their usual
// built-in names; the game names the others.
struct LayerNames {
    std::string names[32] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

struct LayerMask {
    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t mask)
        : value(mask)
    {
    }
    constexpr operator int32_t() const { return value; }
    constexpr bool Contains(int32_t layer) const
    {
        return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0;
    }

    static constexpr int32_t kEverything = -1;

    // -1 for an unknown name.
    static int32_t NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int32_t layer);
    // The mask of the named layers; unknown names are skipped.
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    // Names a layer (2..31 outside the built-in ones); needs a Runtime.
    static void SetLayerName(int32_t layer, std::string name);
};

} // namespace engine
