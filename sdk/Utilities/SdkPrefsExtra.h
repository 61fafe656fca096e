#pragma once
// Typed values in the stored preferences: a bool as the integer 1 or 0, every other type as the
// compact JSON of the engine's record utility under the caller's key (vectors {"x","y",...},
// rotations {"x","y","z","w"}, colours {"r","g","b","a"}, records by their members, lists as
// {"list": [...]}). Nothing here flushes the preferences.
//
// A stored text that does not read as the asked type (damaged, or written as another type) gives
// the default, with one warning naming the key; the stored text is left as it is.

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "engine/io/json_record.h"
#include "engine/io/preferences.h"

#include <string>
#include <string_view>
#include <vector>

class SdkPrefsExtra {
public:
    template <typename T>
    using ListWrapper = engine::io::ListRecord<T>;

    // True only when the stored integer is 1.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);

    static engine::Vector2 GetVector2(std::string_view key, const engine::Vector2& defaultValue = {})
    {
        return Get(key, defaultValue);
    }
    static void SetVector2(std::string_view key, const engine::Vector2& value) { Set(key, value); }
    static engine::Vector3 GetVector3(std::string_view key, const engine::Vector3& defaultValue = {})
    {
        return Get(key, defaultValue);
    }
    static void SetVector3(std::string_view key, const engine::Vector3& value) { Set(key, value); }
    static engine::Vector4 GetVector4(std::string_view key, const engine::Vector4& defaultValue = {})
    {
        return Get(key, defaultValue);
    }
    static void SetVector4(std::string_view key, const engine::Vector4& value) { Set(key, value); }
    static engine::Quaternion GetQuaternion(
        std::string_view key, const engine::Quaternion& defaultValue = engine::Quaternion::identity)
    {
        return Get(key, defaultValue);
    }
    static void SetQuaternion(std::string_view key, const engine::Quaternion& value) { Set(key, value); }
    static engine::Color GetColor(std::string_view key, const engine::Color& defaultValue = {})
    {
        return Get(key, defaultValue);
    }
    static void SetColor(std::string_view key, const engine::Color& value) { Set(key, value); }

    template <typename T>
    static T GetObject(std::string_view key, const T& defaultValue = T{})
    {
        return Get<T>(key, defaultValue);
    }
    template <typename T>
    static void SetObject(std::string_view key, const T& value)
    {
        Set<T>(key, value);
    }

    template <typename T>
    static std::vector<T> GetList(std::string_view key, const std::vector<T>& defaultValue = {})
    {
        return Get<ListWrapper<T>>(key, ListWrapper<T>{defaultValue}).list;
    }
    template <typename T>
    static void SetList(std::string_view key, const std::vector<T>& value)
    {
        Set<ListWrapper<T>>(key, ListWrapper<T>{value});
    }

    // The pair every typed operation rests on: the stored text read with the default's JSON as
    // the fall-back, so a missing key gives the default as it comes back from its JSON form.
    template <typename T>
    static T Get(std::string_view key, const T& defaultValue)
    {
        const std::string fallback = engine::io::ToJson(defaultValue, engine::io::JsonFormat::Compact);
        const std::string text = engine::Preferences::GetString(key, fallback);
        try {
            return engine::io::FromJson<T>(text);
        } catch (const engine::io::JsonException& error) {
            ReportUnreadable(key, engine::DisplayTypeName<T>(), error.message());
            return defaultValue;
        }
    }
    template <typename T>
    static void Set(std::string_view key, const T& value)
    {
        engine::Preferences::SetString(key, engine::io::ToJson(value, engine::io::JsonFormat::Compact));
    }

private:
    static void ReportUnreadable(std::string_view key, std::string_view type, std::string_view reason);
};
