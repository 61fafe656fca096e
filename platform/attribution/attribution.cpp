/*
 * Writes each attribution event as one log line, with a space before the parameters only when
 * there are any.
 */
#include "platform/attribution/attribution.h"

#include "engine/core/log.h"

#include <string>

namespace platform::attribution {

void LogEvent(std::string_view name, std::string_view parameters)
{
    std::string line = "Attribution (simulated): ";
    line += name;
    if (!parameters.empty()) {
        line += ' ';
        line += parameters;
    }
    engine::Debug::Log(line);
}

} // namespace platform::attribution
