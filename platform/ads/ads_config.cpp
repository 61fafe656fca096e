/*
 * Turns the JSON text of the simulated ad network's settings into an AdsConfig, refusing anything
 * it does not know. Each JSON object is described by a table of Key entries, and ReadObject runs
 * the document's members against that table. The small factory functions build entries that check
 * one value and write it straight into the setting they refer to. ParseAdsConfig starts from the
 * defaults and nests these tables for the start-up and format sections; LoadAdsConfig adds the
 * file and falls back to the defaults on failure.
 */
#include "platform/ads/ads_config.h"

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace platform::ads {
namespace {

using engine::io::JsonTree;

// One readable key of an object: its name and how it is stored; false with `error` set when the
// value is of the wrong kind or out of range.
struct Key {
    std::string_view name;
    // Returns true once the value is stored. The entries made below hold references to their
    // targets, so a target must outlive its Key.
    std::function<bool(const JsonTree& value, std::string& error)> read;
    // An object of its own, whose errors name their full path already.
    bool nested = false;
};

// Walks the members of the document, not the table, so a key left out is no error and its setting
// keeps its default. It stops at the first bad member, by which time earlier members have already
// been written; the caller has to discard the target on false.
bool ReadObject(
    const JsonTree& object, std::string_view where, const std::vector<Key>& keys, std::string& error)
{
    if (!object.is_object()) {
        error = where.empty() ? "the file is not a JSON object"
                              : "'" + std::string(where) + "' is not an object";
        return false;
    }
    for (const auto& [name, value] : object.items()) {
        const Key* key = nullptr;
        for (const Key& candidate : keys) {
            if (candidate.name == name) {
                key = &candidate;
            }
        }
        // Top-level keys stand alone, deeper ones get their section in front: "density", but
        // "banner.fill".
        const std::string path = where.empty() ? name : std::string(where) + "." + name;
        if (key == nullptr) {
            error = "unknown key '" + path + "'";
            return false;
        }
        std::string problem;
        if (!key->read(value, problem)) {
            // A plain entry reports only what is wrong and gets its path here: "'banner.fill' must
            // be a number from 0 to 1". A nested one has been through this line already, and a
            // second prefix would garble it.
            error = key->nested ? problem : "'" + path + "' " + problem;
            return false;
        }
    }
    return true;
}

Key Bool(std::string_view name, bool& out)
{
    return {name, [&out](const JsonTree& value, std::string& error) {
                if (!value.is_boolean()) {
                    error = "must be true or false";
                    return false;
                }
                out = value.get<bool>();
                return true;
            }};
}

Key Text(std::string_view name, std::string& out)
{
    return {name, [&out](const JsonTree& value, std::string& error) {
                if (!value.is_string()) {
                    error = "must be a text";
                    return false;
                }
                out = value.get<std::string>();
                return true;
            }};
}

// A number in [low, high]; `range` says which in the error.
Key Number(std::string_view name, double& out, double low, double high, std::string_view range)
{
    return {name, [&out, low, high, range](const JsonTree& value, std::string& error) {
                // A value that is not a number becomes NaN. Every comparison with NaN is false, so
                // the negated test below refuses it together with numbers out of range; writing it
                // as "number < low || number > high" would let it through.
                const double number = value.is_number() ? value.get<double>() : std::nan("");
                if (!(number >= low && number <= high)) {
                    error = "must be " + std::string(range);
                    return false;
                }
                out = number;
                return true;
            }};
}

Key Seconds(std::string_view name, double& out)
{
    return Number(name, out, 0.0, 1e6, "a number of seconds from 0 to 1000000");
}

// A delay before an answer; a negative one means no answer ever comes.
Key AnswerDelay(std::string_view name, double& out)
{
    return Number(name, out, -1e6, 1e6, "a number of seconds up to 1000000 (negative: never)");
}

// Any number the network may report, "NaN" included (JSON has no literal for it).
Key Revenue(std::string_view name, double& out)
{
    return {name, [&out](const JsonTree& value, std::string& error) {
                if (value.is_number()) {
                    out = value.get<double>();
                    return true;
                }
                if (value.is_string() && value.get<std::string>() == "NaN") {
                    // Lets a settings file try out how callers cope with a revenue that is not a
                    // number. Only this exact spelling is taken; other texts are refused.
                    out = std::numeric_limits<double>::quiet_NaN();
                    return true;
                }
                error = "must be a number or \"NaN\"";
                return false;
            }};
}

// A whole number of 32 bits, read as records read theirs: one beyond the range is refused, never
// wrapped around.
Key Int(std::string_view name, int32_t& out)
{
    return {name, [&out](const JsonTree& value, std::string& error) {
                // A number with a fraction, such as 2.5, skips the conversion and gets the same
                // message as one that is too large.
                if (value.is_number_integer()) {
                    try {
                        out = engine::io::FromJsonTree<int32_t>(value);
                        return true;
                    } catch (const engine::io::JsonException&) {
                        // out of range: refused below
                    }
                }
                error = "must be a whole number from " + std::to_string(std::numeric_limits<int32_t>::min())
                    + " to " + std::to_string(std::numeric_limits<int32_t>::max());
                return false;
            }};
}

// Builds the table for one format, with entries that write into `s`. Since the table differs by
// format, a setting that does not apply is refused as an unknown key: "refresh" is accepted under
// "banner" but not under "rewarded".
std::vector<Key> FormatKeys(AdFormat format, FormatSettings& s)
{
    std::vector<Key> keys{
        Number("fill", s.fill, 0.0, 1.0, "a number from 0 to 1"),
        AnswerDelay("load_delay", s.loadDelay),
        Text("failure_message", s.failureMessage),
        Revenue("revenue", s.revenue),
        Text("revenue_precision", s.revenuePrecision),
        Text("network_name", s.networkName),
        Text("network_placement", s.networkPlacement),
    };
    // Views end here; the show and closing settings below are for full-screen formats.
    if (IsViewFormat(format)) {
        keys.push_back(Seconds("refresh", s.refresh));
        return keys;
    }
    keys.push_back(Bool("show_fails", s.showFails));
    keys.push_back(Text("show_failure_message", s.showFailureMessage));
    if (format == AdFormat::Rewarded) {
        keys.push_back(Seconds("countdown", s.countdown));
        keys.push_back(Seconds("reward_delay", s.rewardDelay));
        keys.push_back(Text("reward_label", s.rewardLabel));
        keys.push_back(Int("reward_amount", s.rewardAmount));
    } else {
        // Reached by interstitial and app-open ads, which have a close button time where rewarded
        // ads have a countdown and a reward.
        keys.push_back(Seconds("close_button_after", s.closeButtonAfter));
    }
    return keys;
}

} // namespace

// Changes only the revenue of each format and the app-open close button time; the other settings
// keep the defaults of FormatSettings.
std::array<FormatSettings, kAdFormatCount> AdsConfig::DefaultFormats()
{
    std::array<FormatSettings, kAdFormatCount> formats{};
    formats[static_cast<size_t>(AdFormat::Banner)].revenue = 0.0005;
    formats[static_cast<size_t>(AdFormat::MRec)].revenue = 0.001;
    formats[static_cast<size_t>(AdFormat::Interstitial)].revenue = 0.01;
    formats[static_cast<size_t>(AdFormat::Rewarded)].revenue = 0.02;
    formats[static_cast<size_t>(AdFormat::AppOpen)].revenue = 0.005;
    formats[static_cast<size_t>(AdFormat::AppOpen)].closeButtonAfter = 3.0;
    return formats;
}

std::optional<AdsConfig> ParseAdsConfig(std::string_view text, std::string& error)
{
    const std::optional<JsonTree> tree = engine::io::TryParseJson(text);
    if (!tree) {
        error = "not valid JSON";
        return std::nullopt;
    }
    // Starts out with the defaults, so an empty object "{}" is a valid text that changes no
    // setting read through the table.
    AdsConfig config;
    // Read as text first and turned into the enum after the whole object has been accepted. The
    // start value makes a file without "mode" scripted.
    std::string mode = "scripted";
    std::vector<Key> keys{
        Text("mode", mode),
        Number("density", config.density, 0.01, 100.0, "a number from 0.01 to 100"),
        {"init",
            [&config](const JsonTree& value, std::string& problem) {
                return ReadObject(value, "init",
                    {AnswerDelay("delay", config.init.delay), Text("country_code", config.init.countryCode)},
                    problem);
            },
            true},
    };
    // One section per format, named by its config key. `format` is captured by value because it
    // ends with each turn of the loop, while `config` outlives the table and can be captured by
    // reference.
    for (int32_t i = 0; i < kAdFormatCount; ++i) {
        const auto format = static_cast<AdFormat>(i);
        keys.push_back({ConfigKey(format),
            [&config, format](const JsonTree& value, std::string& problem) {
                return ReadObject(
                    value, ConfigKey(format), FormatKeys(format, config.format(format)), problem);
            },
            true});
    }
    // The half-filled config is dropped here, so callers get either a complete one or none.
    if (!ReadObject(*tree, "", keys, error)) {
        return std::nullopt;
    }
    if (mode == "scripted") {
        config.mode = SimulationMode::Scripted;
    } else if (mode == "manual") {
        config.mode = SimulationMode::Manual;
    } else {
        error = "'mode' must be \"scripted\" or \"manual\"";
        return std::nullopt;
    }
    return config;
}

// Always gives a usable config. A file that cannot be read means the defaults without a message,
// while one that is there but damaged is also logged. A single bad key discards the whole file,
// its good settings included.
AdsConfig LoadAdsConfig()
{
    const std::optional<std::string> text = engine::io::ReadText(std::string(kAdsConfigPath));
    if (!text) {
        return AdsConfig{};
    }
    std::string error;
    std::optional<AdsConfig> config = ParseAdsConfig(*text, error);
    if (!config) {
        engine::Debug::LogWarning(std::string(kAdsConfigPath) + " is damaged (" + error
            + "); the simulated ad network uses its defaults");
        return AdsConfig{};
    }
    return std::move(*config);
}

} // namespace platform::ads
