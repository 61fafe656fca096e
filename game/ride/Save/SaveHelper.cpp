/*
 * Turns typed values into text on the way into engine::Preferences and parses them on the way out.
 * The typed writers all end in SaveString, and vectors and colours are split into SaveFloat calls.
 * The number and boolean readers share StoredText, then parse, and use the caller's default when
 * either step yields nothing.
 */
#include "game/ride/Save/SaveHelper.h"

#include "engine/core/color.h"
#include "engine/core/text.h"
#include "engine/core/vector.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"

#include <optional>

namespace {

std::string Suffixed(std::string_view key, char suffix)
{
    std::string full(key);
    full.push_back(suffix);
    return full;
}

// The stored text of the key, nothing when the store has no value under it (a value of another
// type reads as an empty text, which parses as nothing).
std::optional<std::string> StoredText(std::string_view key)
{
    // The check keeps a missing key apart from a stored empty text, which GetString alone would
    // not show.
    if (!engine::Preferences::HasKey(key)) {
        return std::nullopt;
    }
    return engine::Preferences::GetString(key);
}

} // namespace

void SaveHelper::SaveString(std::string_view key, std::string_view value)
{
    engine::Preferences::SetString(key, value);
}

void SaveHelper::SaveInt(std::string_view key, int32_t value)
{
    SaveString(key, std::to_string(value));
}

void SaveHelper::SaveFloat(std::string_view key, float value)
{
    SaveString(key, engine::FloatToString(value));
}

void SaveHelper::SaveBool(std::string_view key, bool value)
{
    SaveString(key, engine::BoolToString(value));
}

void SaveHelper::SaveVec3(std::string_view key, float x, float y, float z)
{
    // Only the suffixed keys are written, so HasKey with the bare key does not report a saved
    // vector. For "pos" the store gets "pos0", "pos1" and "pos2".
    SaveFloat(Suffixed(key, '0'), x);
    SaveFloat(Suffixed(key, '1'), y);
    SaveFloat(Suffixed(key, '2'), z);
}

void SaveHelper::SaveColor(std::string_view key, float r, float g, float b, float /*a*/)
{
    SaveFloat(Suffixed(key, 'r'), r);
    SaveFloat(Suffixed(key, 'g'), g);
    SaveFloat(Suffixed(key, 'b'), b);
}

std::string SaveHelper::LoadString(std::string_view key, std::string_view defaultValue)
{
    return engine::Preferences::GetString(key, defaultValue);
}

int32_t SaveHelper::LoadInt(std::string_view key, int32_t defaultValue)
{
    const std::optional<std::string> text = StoredText(key);
    if (!text) {
        return defaultValue;
    }
    // The default serves twice: above for a missing key, here for text that is not an integer,
    // such as "abc".
    return engine::TryParseInt32(*text, engine::NumberStyle::Integer).value_or(defaultValue);
}

float SaveHelper::LoadFloat(std::string_view key, float defaultValue)
{
    const std::optional<std::string> text = StoredText(key);
    if (!text) {
        return defaultValue;
    }
    return engine::TryParseFloat(*text, engine::NumberStyle::Float).value_or(defaultValue);
}

bool SaveHelper::LoadBool(std::string_view key, bool defaultValue)
{
    const std::optional<std::string> text = StoredText(key);
    if (!text) {
        return defaultValue;
    }
    return engine::TryParseBool(*text).value_or(defaultValue);
}

engine::Vector3 SaveHelper::LoadVec3(std::string_view key, float x, float y, float z)
{
    return {
        LoadFloat(Suffixed(key, '0'), x), LoadFloat(Suffixed(key, '1'), y), LoadFloat(Suffixed(key, '2'), z)};
}

engine::Color SaveHelper::LoadColor(std::string_view key, float r, float g, float b, float /*a*/)
{
    // The suffixes must match those in SaveColor. Alpha is fixed at 1 because no key holds it.
    return {LoadFloat(Suffixed(key, 'r'), r), LoadFloat(Suffixed(key, 'g'), g),
        LoadFloat(Suffixed(key, 'b'), b), 1.0f};
}

bool SaveHelper::HasKey(std::string_view key)
{
    return engine::Preferences::HasKey(key);
}

#ifdef LANESPLIT_DEV
void SaveHelper::DeleteAllKeys()
{
    engine::Preferences::DeleteAll();
}
#endif

// Needed after a group of saves; the Save methods above do not call it themselves.
void SaveHelper::WriteToDisc()
{
    engine::Preferences::Save();
}
