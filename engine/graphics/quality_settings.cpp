/*
 * Stores the chosen quality level in a subsystem of the current Runtime, as an index into a fixed
 * table of names.
 */
#include "engine/graphics/quality_settings.h"

#include "engine/core/log.h"

#include <algorithm>
#include <array>
#include <string>

namespace engine {

namespace {

constexpr std::array<std::string_view, 3> kNames{"Low", "Medium", "High"};

} // namespace

std::span<const std::string_view> QualitySettings::names()
{
    return kNames;
}

// Only looks the state up, so reading never creates it; until a level is set, the default member
// value answers.
int32_t QualitySettings::qualityLevel()
{
    const QualitySettingsState* state = FindSubsystem<QualitySettingsState>();
    return state != nullptr ? state->level : QualitySettingsState{}.level;
}

void QualitySettings::SetQualityLevel(int32_t level)
{
    QualitySettingsState* state = GetOrAddSubsystem<QualitySettingsState>();
    if (state == nullptr) {
        return;
    }
    // The highest index follows the table's size: with three names, 7 becomes 2 and -1 becomes 0.
    const int32_t last = static_cast<int32_t>(kNames.size()) - 1;
    const int32_t clamped = std::clamp(level, 0, last);
    if (clamped != level) {
        Debug::LogWarning("Quality level " + std::to_string(level) + " is not one of the levels 0 to "
            + std::to_string(last) + "; using " + std::to_string(clamped));
    }
    state->level = clamped;
}

} // namespace engine
