#pragma once
// What the stand-ins share about their set-up: the two modes, the final status of an asynchronous
// operation, and reading a stand-in's file from the "sim" folder of the data folder.
//
// Scripted mode answers each request by itself with the outcome and after the delay its file gives
// (seconds of the engine's unscaled clock; a negative delay never answers). Manual mode keeps every
// request waiting until a test completes it.

#include "engine/core/enum_names.h"
#include "engine/io/json_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class SimMode : int32_t {
    Scripted = 0,
    Manual = 1,
};

// "scripted", "manual".
std::string_view ToString(SimMode mode);
std::optional<SimMode> ParseSimMode(std::string_view text);

// The final status of an asynchronous operation, with the names and values of the phone
// platform's task library.
enum class TaskStatus : int32_t {
    RanToCompletion = 5,
    Canceled = 6,
    Faulted = 7,
};
LANESPLIT_ENUM_NAMES(TaskStatus, RanToCompletion, Canceled, Faulted)

std::string_view ToString(TaskStatus status);
std::optional<TaskStatus> ParseTaskStatus(std::string_view text);

namespace sim_detail {
// The text of sim/<file> in the data folder; nothing when the file is missing.
std::optional<std::string> ReadText(std::string_view file);
void WarnMalformed(std::string_view file, std::string_view reason);
} // namespace sim_detail

// Warns once about a value of a stand-in's file that is not understood; the default is used.
void WarnBadSimValue(std::string_view file, std::string_view field, std::string_view value);

// Reads sim/<file> as the record T: members the file leaves out keep their defaults, and a missing
// file gives T's defaults. A malformed file gives the defaults too, with one warning.
template <typename T>
T ReadSimFile(std::string_view file)
{
    const std::optional<std::string> text = sim_detail::ReadText(file);
    if (!text) {
        return T{};
    }
    try {
        return engine::io::FromJson<T>(*text);
    } catch (const engine::io::JsonException& error) {
        sim_detail::WarnMalformed(file, error.message());
        return T{};
    }
}

// Parses a name read from a stand-in's file; a name that does not parse warns and gives `fallback`.
template <typename E, typename Parse>
E ParseSimValue(std::string_view file, std::string_view field, std::string_view text, E fallback, Parse parse)
{
    if (const std::optional<E> value = parse(text)) {
        return *value;
    }
    WarnBadSimValue(file, field, text);
    return fallback;
}

} // namespace platform
