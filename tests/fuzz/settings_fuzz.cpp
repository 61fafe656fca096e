// Settings (engine/io/settings.h): the shipped file, then after a NUL byte the data folder's
// overrides (missing when there is no NUL). Every value the overrides give is what the merged
// settings read at its dotted key; a key the settings do not have reads as the fallback. The
// overrides are read with the settings' own JSON reader, which refuses a text nested too deep whole.
#include "engine/io/json.h"
#include "engine/io/settings.h"
#include "tests/fuzz/fuzz_support.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;
using json = engine::io::JsonTree;

namespace fs = std::filesystem;

constexpr std::string_view kFallback = "\x01 fallback";

void CheckMissing(const engine::io::SettingsStore& store, const std::string& key)
{
    if (store.GetString(key, kFallback) != kFallback || store.GetInt(key, -7) != -7
        || store.GetFloat(key, -7.5f) != -7.5f || store.GetBool(key, true) != true) {
        Fail("a missing key does not read as the fallback: " + Printable(key));
    }
}

// Walks the overrides' values that a dotted key can name (no "." inside a name), at most `budget`.
void CheckOverrides(
    const engine::io::SettingsStore& store, const json& node, const std::string& key, int& budget)
{
    if (--budget < 0) {
        return;
    }
    if (node.is_object() && !node.empty()) {
        for (const auto& item : node.items()) {
            if (item.key().find('.') == std::string::npos) {
                CheckOverrides(
                    store, item.value(), key.empty() ? item.key() : key + "." + item.key(), budget);
            }
        }
        return;
    }
    if (key.empty()) {
        return;
    }
    if (!store.Has(key)) {
        Fail("an overridden key is missing: " + Printable(key));
    }
    bool same = true;
    if (node.is_string()) {
        same = store.GetString(key, kFallback) == node.get<std::string>();
    } else if (node.is_boolean()) {
        same = store.GetBool(key, !node.get<bool>()) == node.get<bool>();
    } else if (node.is_number_unsigned()) {
        const auto value = node.get<uint64_t>();
        if (value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            same = store.GetInt(key, value == 0 ? 1 : 0) == static_cast<int32_t>(value);
        }
    } else if (node.is_number_integer()) {
        const auto value = node.get<int64_t>();
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
            same = store.GetInt(key, value == 0 ? 1 : 0) == static_cast<int32_t>(value);
        }
    }
    if (!same) {
        Fail("an overridden key reads another value: " + Printable(key) + " = " + Printable(node.dump()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fs::path folder = lanesplit::fuzz::DataFolder() / "settings";
    static const fs::path shipped = folder / "shipped.json";
    static const fs::path overrides = folder / "settings.json";
    static const bool ready = (lanesplit::fuzz::SharedRuntime(), fs::create_directories(folder), true);
    (void)ready;

    const std::string_view text = lanesplit::fuzz::AsText(data, size);
    const size_t nul = text.find('\0');
    lanesplit::fuzz::WriteFile(shipped, text.substr(0, nul));
    std::error_code ignored;
    fs::remove(overrides, ignored);
    const std::string_view overridesText
        = nul == std::string_view::npos ? std::string_view{} : text.substr(nul + 1);
    if (nul != std::string_view::npos) {
        lanesplit::fuzz::WriteFile(overrides, overridesText);
    }

    const engine::io::SettingsStore store(shipped, overrides);
    for (const std::string key : {"\x01", "no.such.key", "net..x", ".", ""}) {
        if (!store.Has(key)) {
            CheckMissing(store, key);
        }
    }
    const std::optional<json> parsed = engine::io::TryParseJson(overridesText);
    if (parsed && parsed->is_object()) {
        int budget = 200;
        CheckOverrides(store, *parsed, "", budget);
    }
    return 0;
}
