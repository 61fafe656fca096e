/*
 * Forwards numbers, texts and booleans straight to engine::Preferences, while the engine's vector,
 * colour and rotation types go through the header's Get and Set templates as JSON. Set ends in
 * Store, the only function here that also saves the preferences. The private functions at the end
 * are the untyped steps those templates call.
 */
#include "framework/Core/Storage/PrefUtils.h"

#include "engine/core/exception.h"
#include "engine/core/log.h"
#include "engine/io/preferences.h"

namespace Zarvo {

int32_t PrefUtils::GetInt(std::string_view key, int32_t defaultValue)
{
    return engine::Preferences::GetInt(key, defaultValue);
}

void PrefUtils::SetInt(std::string_view key, int32_t value)
{
    engine::Preferences::SetInt(key, value);
}

float PrefUtils::GetFloat(std::string_view key, float defaultValue)
{
    return engine::Preferences::GetFloat(key, defaultValue);
}

void PrefUtils::SetFloat(std::string_view key, float value)
{
    engine::Preferences::SetFloat(key, value);
}

std::string PrefUtils::GetString(std::string_view key, std::string_view defaultValue)
{
    return engine::Preferences::GetString(key, defaultValue);
}

void PrefUtils::SetString(std::string_view key, std::string_view value)
{
    engine::Preferences::SetString(key, value);
}

bool PrefUtils::GetBool(std::string_view key, bool defaultValue)
{
    // The default passes through the integer slot as 1 or 0, so a missing key compares back to the
    // same boolean. A stored 2 reads as false.
    return engine::Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PrefUtils::SetBool(std::string_view key, bool value)
{
    engine::Preferences::SetInt(key, value ? 1 : 0);
}

engine::Vector2 PrefUtils::GetVector2(std::string_view key, const engine::Vector2& defaultValue)
{
    // The JSON sits in the same text slot that GetString reads, so a key must not be shared
    // between the two kinds. A key holding an empty text yields a value-initialised result rather
    // than the default.
    return Get(key, defaultValue);
}

void PrefUtils::SetVector2(std::string_view key, const engine::Vector2& value)
{
    Set(key, value);
}

engine::Vector3 PrefUtils::GetVector3(std::string_view key, const engine::Vector3& defaultValue)
{
    return Get(key, defaultValue);
}

void PrefUtils::SetVector3(std::string_view key, const engine::Vector3& value)
{
    Set(key, value);
}

engine::Vector4 PrefUtils::GetVector4(std::string_view key, const engine::Vector4& defaultValue)
{
    return Get(key, defaultValue);
}

void PrefUtils::SetVector4(std::string_view key, const engine::Vector4& value)
{
    Set(key, value);
}

engine::Color PrefUtils::GetColor(std::string_view key, const engine::Color& defaultValue)
{
    return Get(key, defaultValue);
}

void PrefUtils::SetColor(std::string_view key, const engine::Color& value)
{
    Set(key, value);
}

engine::Quaternion PrefUtils::GetQuaternion(std::string_view key, const engine::Quaternion& defaultValue)
{
    return Get(key, defaultValue);
}

void PrefUtils::SetQuaternion(std::string_view key, const engine::Quaternion& value)
{
    Set(key, value);
}

void PrefUtils::Delete(std::string_view key)
{
    engine::Preferences::DeleteKey(key);
}

void PrefUtils::Store(std::string_view key, const std::string& text)
{
    engine::Debug::Log("Pretty JSON String: " + text);
    engine::Preferences::SetString(key, text);
    // This saves the preferences as a whole, so numbers and texts set earlier and still in memory
    // are saved along with this one.
    engine::Preferences::Save();
}

void PrefUtils::LogNull()
{
    engine::Debug::LogError("Value is null!");
}

// GetDictionary calls this before adding the second entry, so the caller gets no partial
// dictionary. Stored keys can clash too: keys "a", "a" with two values throw at the second.
void PrefUtils::DuplicateKey(const std::string& key)
{
    throw engine::ArgumentException("An item with the same key has already been added. Key: " + key);
}

} // namespace Zarvo
