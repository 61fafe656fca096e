#pragma once
// Typed values in the stored preferences. Integers, floats, texts and booleans (1 or 0) use the
// preferences' own slots and stay in memory until the preferences are saved; vectors, colours,
// rotations, enumeration values, records, lists and dictionaries are stored as indented JSON text
// in the text slot and saved at once. Every key is the caller's.
//
//   PrefUtils::SetVector3("spawn", {1, 2, 3});      // {"x": 1, "y": 2, "z": 3}, on disk at once
//   PrefUtils::SetList<int32_t>("unlocked", {2, 5}); // {"list": [2, 5]}
//
// A missing key gives the default. A std::optional stands for a value that may be "no object":
// setting an empty one logs "Value is null!" and keeps what the key held. A stored text that does
// not read as the requested type throws engine::io::JsonException.

#include "framework/Utility/TextForm.h"

#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "engine/io/json_record.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

class PrefUtils {
public:
    // The top-level record of a stored list: {"list": [...]}.
    template <typename T>
    using ListWrapper = engine::io::ListRecord<T>;

    // A stored dictionary: its values under "list", as lists are stored, and its keys, in the
    // same order, under "keys". A text without "keys" (written without them) reads each value's
    // text form as its key.
    template <typename T>
    struct DictionaryWrapper {
        std::vector<T> list;
        std::vector<std::string> keys;
        LANESPLIT_RECORD(DictionaryWrapper, list, keys)
    };

    PrefUtils() = default;

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    // True only when the integer slot holds exactly 1.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);

    static engine::Vector2 GetVector2(
        std::string_view key, const engine::Vector2& defaultValue = engine::Vector2::zero);
    static void SetVector2(std::string_view key, const engine::Vector2& value);
    static engine::Vector3 GetVector3(
        std::string_view key, const engine::Vector3& defaultValue = engine::Vector3::zero);
    static void SetVector3(std::string_view key, const engine::Vector3& value);
    static engine::Vector4 GetVector4(
        std::string_view key, const engine::Vector4& defaultValue = engine::Vector4{});
    static void SetVector4(std::string_view key, const engine::Vector4& value);
    static engine::Color GetColor(
        std::string_view key, const engine::Color& defaultValue = engine::Color{0, 0, 0, 0});
    static void SetColor(std::string_view key, const engine::Color& value);
    static engine::Quaternion GetQuaternion(
        std::string_view key, const engine::Quaternion& defaultValue = engine::Quaternion::identity);
    static void SetQuaternion(std::string_view key, const engine::Quaternion& value);

    template <typename T>
    static std::vector<T> GetList(std::string_view key, const std::vector<T>& defaultValue = {})
    {
        return Get(key, ListWrapper<T>{defaultValue}).list;
    }
    template <typename T>
    static void SetList(std::string_view key, const std::vector<T>& value)
    {
        Set(key, ListWrapper<T>{value});
    }

    // Two values read from a text without keys whose text forms are equal throw
    // engine::ArgumentException.
    template <typename T>
    static std::map<std::string, T> GetDictionary(std::string_view key);
    template <typename T>
    static void SetDictionary(std::string_view key, const std::map<std::string, T>& value)
    {
        DictionaryWrapper<T> wrapper;
        wrapper.list.reserve(value.size());
        wrapper.keys.reserve(value.size());
        for (const auto& [name, element] : value) {
            wrapper.keys.push_back(name);
            wrapper.list.push_back(element);
        }
        Set(key, wrapper);
    }

    template <typename T>
    static T GetObject(std::string_view key, const T& defaultValue = T{})
    {
        return Get(key, defaultValue);
    }
    template <typename T>
    static void SetObject(std::string_view key, const T& value)
    {
        Set(key, value);
    }

    template <typename T>
    static T GetEnum(std::string_view key, T defaultValue = T{})
    {
        return Get(key, defaultValue);
    }
    template <typename T>
    static void SetEnum(std::string_view key, T value)
    {
        Set(key, value);
    }

    static void Delete(std::string_view key);

private:
    // Stores the indented JSON of the value, logs "Pretty JSON String: " + it and saves the
    // preferences; an empty optional logs the error "Value is null!" instead.
    template <typename T>
    static void Set(std::string_view key, const T& value)
    {
        if constexpr (engine::io::record_detail::IsOptional<T>::value) {
            if (!value) {
                LogNull();
                return;
            }
        }
        Store(key, engine::io::ToJson(value, engine::io::JsonFormat::Pretty));
    }

    // The value read from the key's text, or from the default's compact text when the key is
    // missing (an empty optional has the empty text, which reads as no object).
    template <typename T>
    static T Get(std::string_view key, const T& defaultValue)
    {
        std::string fallback;
        if constexpr (engine::io::record_detail::IsOptional<T>::value) {
            if (defaultValue) {
                fallback = engine::io::ToJson(defaultValue, engine::io::JsonFormat::Compact);
            }
        } else {
            fallback = engine::io::ToJson(defaultValue, engine::io::JsonFormat::Compact);
        }
        const std::string text = GetString(key, fallback);
        return text.empty() ? T{} : engine::io::FromJson<T>(text);
    }

    static void Store(std::string_view key, const std::string& text);
    static void LogNull();
    [[noreturn]] static void DuplicateKey(const std::string& key);
};

template <typename T>
std::map<std::string, T> PrefUtils::GetDictionary(std::string_view key)
{
    DictionaryWrapper<T> wrapper = Get(key, DictionaryWrapper<T>{});
    std::map<std::string, T> dictionary;
    const bool keyed = wrapper.keys.size() == wrapper.list.size();
    for (size_t i = 0; i < wrapper.list.size(); ++i) {
        std::string name = keyed ? std::move(wrapper.keys[i]) : TextForm(wrapper.list[i]);
        if (dictionary.contains(name)) {
            DuplicateKey(name);
        }
        dictionary.emplace(std::move(name), std::move(wrapper.list[i]));
    }
    return dictionary;
}

} // namespace Zarvo
