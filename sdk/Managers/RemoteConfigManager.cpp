#include "sdk/Managers/RemoteConfigManager.h"

#include "engine/io/preferences.h"
#include "sdk/Utilities/SdkKeys.h"

#include <algorithm>
#include <array>
#include <string>

bool RemoteConfigManager::GetBoolean(std::string_view key, std::optional<bool> defaultValue)
{
    const bool fallback = defaultValue.value_or(false);
    const std::string cacheKey = SdkKeys::Prefs::ConvertKeyRemote(key);
    if (!engine::Preferences::HasKey(cacheKey)) {
        return fallback;
    }
    std::string text = engine::Preferences::GetString(cacheKey);
    std::transform(text.begin(), text.end(), text.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    static constexpr std::array<std::string_view, 6> truths{"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array<std::string_view, 7> falsehoods{"0", "false", "f", "no", "n", "off", ""};
    if (std::find(truths.begin(), truths.end(), text) != truths.end()) {
        return true;
    }
    if (std::find(falsehoods.begin(), falsehoods.end(), text) != falsehoods.end()) {
        return false;
    }
    return fallback;
}
