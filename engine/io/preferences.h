#pragma once
// Stored preferences: int, float and text values under keys, kept in "prefs.json" of the data
// folder. Writes stay in memory until Save().

#include "engine/core/runtime.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

namespace io {

// The store behind engine::Preferences; the Runtime owns one, made on first use from any thread.
// Its values may be read and written from any thread.
class PreferencesStore : public Subsystem {
public:
    // Loads `file`; a missing file gives an empty store, a damaged one falls back to "<file>.bak",
    // then to empty, with one log line. A damaged file (or backup) is kept aside as it was found
    // (see damaged_file.h), so no save overwrites it.
    explicit PreferencesStore(std::filesystem::path file);

    // The store on "prefs.json" of the data folder.
    static std::unique_ptr<PreferencesStore> MakeDefault();

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // A missing key, or one that holds another type, reads as `fallback`.
    int32_t GetInt(std::string_view key, int32_t fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    size_t size() const;

    // Writes every value to the file through AtomicWrite; false (logged) on failure.
    bool Save();

    // The file's text for the current values: an object of keys, sorted by byte value, each holding
    // {"int": n}, {"float": "shortest text"} or {"string": "text"}.
    std::string Serialize() const;
    // Replaces the values with those of a file's text; false, values unchanged, when the text is not
    // a valid preferences file. `reason` receives why.
    bool Deserialize(std::string_view text, std::string* reason = nullptr);

    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    void Load();
    std::string SerializeLocked() const;
    static bool Parse(std::string_view text, Values& out, std::string& reason);
    void Set(std::string_view key, Value value);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    Values values_;
    // Damaged files that could not be moved aside when they were read: Save moves them first, and
    // saves nothing while it cannot.
    std::vector<std::filesystem::path> damagedInPlace_;
};

} // namespace io

// The game's preferences, forwarding to the current Runtime's store. Without a Runtime, reads give
// the defaults and writes do nothing.
struct Preferences {
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
};

} // namespace engine
