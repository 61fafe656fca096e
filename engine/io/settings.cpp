/*
 * Loads two JSON files into one tree and answers typed lookups on it by dotted key. The
 * constructor reads the shipped file and lays the override file over it; after that the getters
 * only read the tree. Each getter goes through Data::Find and checks the type of what it finds, so
 * an absent or unsuitable value ends in the caller's fallback. The static Settings functions at
 * the end fetch the store from the subsystem registry on every call and keep no pointer to it.
 */
#include "engine/io/settings.h"

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/json.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace engine {

namespace io {

namespace {

namespace fs = std::filesystem;
// Parsed with ParseJson, which refuses texts nested deeper than Merge (which recurses) can take.
using json = JsonTree;

// The file's object, or an empty one when the file is missing or malformed (logged).
json ReadObject(const fs::path& path)
{
    // With an error code, exists() reports a failed check as false instead of throwing, so such a
    // path counts as missing and is not logged.
    std::error_code error;
    if (!fs::exists(path, error)) {
        return json::object();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogWarning("Settings: ignored " + path.string() + ": cannot be read");
        return json::object();
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    json document;
    try {
        document = ParseJson(text);
    } catch (const JsonException& failure) {
        Debug::LogWarning("Settings: ignored " + path.string() + ": " + failure.message());
        return json::object();
    }
    // Merge and Find start from an object, so a valid document whose root is, say, an array is
    // dropped here.
    if (!document.is_object()) {
        Debug::LogWarning("Settings: ignored " + path.string() + ": not an object");
        return json::object();
    }
    return document;
}

// Changes base in place and recurses only where both sides hold an object. With base
// {"net":{"a":1,"b":2}} and overrides {"net":{"b":3}}, "a" stays 1 and "b" becomes 3.
void Merge(json& base, const json& overrides)
{
    for (const auto& entry : overrides.items()) {
        auto it = base.find(entry.key());
        if (it != base.end() && it->is_object() && entry.value().is_object()) {
            Merge(*it, entry.value());
        } else {
            // Also adds keys that base lacks, and replaces arrays whole, without joining their
            // elements.
            base[entry.key()] = entry.value();
        }
    }
}

} // namespace

struct SettingsStore::Data {
    json root;

    // The value at a dotted key, nullptr when there is none.
    const json* Find(std::string_view key) const
    {
        // Takes one part of the key per pass and steps down a level. For "net.timeoutSeconds" the
        // first pass finds "net", the second finds "timeoutSeconds" inside it and returns. A
        // member whose own name contains a dot cannot be reached.
        const json* node = &root;
        for (;;) {
            const size_t dot = key.find('.');
            const std::string_view part = key.substr(0, dot);
            // A key that goes on past a plain value, such as "volume.x" where "volume" is a
            // number, ends here.
            if (!node->is_object()) {
                return nullptr;
            }
            const auto it = node->find(part);
            if (it == node->end()) {
                return nullptr;
            }
            node = &*it;
            if (dot == std::string_view::npos) {
                return node;
            }
            key.remove_prefix(dot + 1);
        }
    }
};

SettingsStore::SettingsStore(const fs::path& shipped, const fs::path& overrides)
    : data_(std::make_unique<Data>())
{
    data_->root = ReadObject(shipped);
    // The order decides precedence: what is merged last wins.
    Merge(data_->root, ReadObject(overrides));
}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::MakeDefault()
{
    return std::make_unique<SettingsStore>(
        ContentFolder() / "data" / "settings.json", DataFolder() / "settings.json");
}

bool SettingsStore::Has(std::string_view key) const
{
    // True for a value of whatever type, so a getter may still give its fallback for a key that
    // Has reports.
    return data_->Find(key) != nullptr;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const
{
    const json* value = data_->Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t fallback) const
{
    const json* value = data_->Find(key);
    if (value == nullptr || !value->is_number()) {
        return fallback;
    }
    const double number = value->get<double>();
    // Unsigned values are compared as uint64_t first, so that one too large for int64_t is not
    // read as signed. 3000000000 is above 2147483647 and gives the fallback.
    if (value->is_number_unsigned()) {
        const auto whole = value->get<uint64_t>();
        return whole <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
            ? static_cast<int32_t>(whole)
            : fallback;
    }
    if (value->is_number_integer()) {
        const auto whole = value->get<int64_t>();
        return whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()
            ? static_cast<int32_t>(whole)
            : fallback;
    }
    // A float that holds a whole number ("30.0") counts.
    if (std::isfinite(number) && number == std::floor(number) && number >= std::numeric_limits<int32_t>::min()
        && number <= std::numeric_limits<int32_t>::max()) {
        // 30.5 differs from its floor and does not get here. Both int32 limits are exact as
        // doubles, so the cast stays in range.
        return static_cast<int32_t>(number);
    }
    return fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const
{
    const json* value = data_->Find(key);
    if (value == nullptr || !value->is_number()) {
        return fallback;
    }
    const double number = value->get<double>();
    // 1e39 exceeds the largest float and gives the fallback; a NaN would too, since its comparison
    // is false.
    return std::fabs(number) <= std::numeric_limits<float>::max() ? static_cast<float>(number) : fallback;
}

bool SettingsStore::GetBool(std::string_view key, bool fallback) const
{
    const json* value = data_->Find(key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

} // namespace io

bool Settings::Has(std::string_view key)
{
    // The store may be null, which happens without a Runtime, so each forwarder tests it first.
    const auto* store = GetOrAddSubsystem<io::SettingsStore>();
    return store != nullptr && store->Has(key);
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue)
{
    const auto* store = GetOrAddSubsystem<io::SettingsStore>();
    return store != nullptr ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

int32_t Settings::GetInt(std::string_view key, int32_t defaultValue)
{
    const auto* store = GetOrAddSubsystem<io::SettingsStore>();
    return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue)
{
    const auto* store = GetOrAddSubsystem<io::SettingsStore>();
    return store != nullptr ? store->GetFloat(key, defaultValue) : defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue)
{
    const auto* store = GetOrAddSubsystem<io::SettingsStore>();
    return store != nullptr ? store->GetBool(key, defaultValue) : defaultValue;
}

} // namespace engine
