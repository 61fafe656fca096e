#include "platform/common/sim_config.h"

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace platform {

std::string_view ToString(SimMode mode)
{
    return mode == SimMode::Manual ? "manual" : "scripted";
}

std::optional<SimMode> ParseSimMode(std::string_view text)
{
    // The match is exact, case included: "Manual" gives nothing, and ParseSimValue then warns and
    // returns its fallback.
    if (text == "scripted") {
        return SimMode::Scripted;
    }
    if (text == "manual") {
        return SimMode::Manual;
    }
    return std::nullopt;
}

std::string_view ToString(TaskStatus status)
{
    return engine::EnumNameOr(status, "Faulted");
}

std::optional<TaskStatus> ParseTaskStatus(std::string_view text)
{
    return engine::EnumFromName<TaskStatus>(text);
}

namespace sim_detail {

std::optional<std::string> ReadText(std::string_view file)
{
    // The caller passes a bare file name, so "consent.json" is read as "sim/consent.json".
    std::string path = "sim/";
    path += file;
    return engine::io::ReadText(path);
}

void WarnMalformed(std::string_view file, std::string_view reason)
{
    std::string line = "Platform: sim/";
    line += file;
    line += " is not understood, the defaults are used: ";
    line += reason;
    engine::Debug::LogWarning(line);
}

} // namespace sim_detail

void WarnBadSimValue(std::string_view file, std::string_view field, std::string_view value)
{
    std::string line = "Platform: sim/";
    line += file;
    line += ": ";
    line += field;
    line += " \"";
    line += value;
    line += "\" is not understood, the default is used";
    engine::Debug::LogWarning(line);
}

} // namespace platform
