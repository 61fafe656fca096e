#pragma once
// The attribution services of the phone build (install and ad attribution, the social network's
// app events). On the desktop nothing is sent anywhere: each event is written as one log line,
// "Attribution (simulated): <name> <parameters>".

#include <string_view>

namespace platform::attribution {

// `parameters` is the event's parameters as the caller renders them; empty for none.
void LogEvent(std::string_view name, std::string_view parameters = {});

} // namespace platform::attribution
