#pragma once
// Typed values kept as text in the stored preferences, in the game's one culture: integers in
// decimal, floats in their shortest text that reads back the same value ("0.7", "1E-07"), booleans
// "True"/"False", vectors as three floats under key + "0", "1", "2" and colours as three floats
// under key + "r", "g", "b" (alpha is not stored). Writes change only the store's memory until
// WriteToDisc. Readers never fail: a missing key or a text that does not parse gives the default,
// without a log line. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
struct Color;
struct Vector3;
} // namespace engine

class SaveHelper {
public:
    static void SaveString(std::string_view key, std::string_view value);
    static void SaveInt(std::string_view key, int32_t value);
    static void SaveFloat(std::string_view key, float value);
    static void SaveBool(std::string_view key, bool value);
    static void SaveVec3(std::string_view key, float x, float y, float z);
    // `a` is not stored.
    static void SaveColor(std::string_view key, float r, float g, float b, float a);

    static std::string LoadString(std::string_view key, std::string_view defaultValue);
    static int32_t LoadInt(std::string_view key, int32_t defaultValue);
    static float LoadFloat(std::string_view key, float defaultValue);
    // "True" or "False" in any letter case, with blanks around.
    static bool LoadBool(std::string_view key, bool defaultValue);
    // Each component falls back to its own default.
    static engine::Vector3 LoadVec3(std::string_view key, float x, float y, float z);
    // Alpha is always 1.
    static engine::Color LoadColor(std::string_view key, float r, float g, float b, float a);

    static bool HasKey(std::string_view key);
#ifdef LANESPLIT_DEV
    // Deletes every stored key, those of the player data and of other parts of the game included.
    static void DeleteAllKeys();
#endif
    // Writes the store to disk.
    static void WriteToDisc();
};
