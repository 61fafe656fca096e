#pragma once
// The quality level: which of the named quality levels the game runs at. Held by the Runtime
// (created on first use). The level is a setting the game sets and reads back; no drawer reads it,
// so the level changes nothing in what is drawn.

#include "engine/core/runtime.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

class QualitySettingsState : public Subsystem {
public:
    int32_t level = 2;
};

// Static facade over the current Runtime's level; without a Runtime the getter gives the default
// and the setter does nothing.
struct QualitySettings {
    // The levels by index: "Low", "Medium", "High".
    static std::span<const std::string_view> names();
    static int32_t qualityLevel();
    // A level outside the named ones is clamped into them, with one warning.
    static void SetQualityLevel(int32_t level);
};

} // namespace engine
