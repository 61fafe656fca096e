#pragma once
// Settings: the shipped content's data/settings.json, overridden key by key by settings.json in the
// data folder. Keys are dotted paths into nested objects ("net.timeoutSeconds").

#include "engine/core/runtime.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace io {

// The merged settings; the Runtime owns one, loaded on first use.
class SettingsStore : public Subsystem {
public:
    // Reads `shipped`, then merges `overrides` into it: objects key by key, any other value
    // replaces. A missing file counts as empty; a malformed one is ignored with one log line.
    SettingsStore(const std::filesystem::path& shipped, const std::filesystem::path& overrides);
    ~SettingsStore() override;

    // The shipped settings overridden by the data folder's.
    static std::unique_ptr<SettingsStore> MakeDefault();

    bool Has(std::string_view key) const;
    // A missing key, or one whose value has another type, gives `fallback`. Integers read as
    // floats; an int must be a whole number in the int32 range.
    std::string GetString(std::string_view key, std::string_view fallback) const;
    int32_t GetInt(std::string_view key, int32_t fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;

private:
    struct Data;
    std::unique_ptr<Data> data_;
};

} // namespace io

// The game's settings, forwarding to the current Runtime's store; without a Runtime every getter
// gives its default.
struct Settings {
    static bool Has(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool GetBool(std::string_view key, bool defaultValue = false);
};

} // namespace engine
