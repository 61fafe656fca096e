/*
 * Keeps a date and time together with the engine clock reading at which it was taken, and works
 * out the current time from the two. The pair starts from the device and is replaced by Fetch
 * after a request whose answer parses. Object and running routine share the pair through one
 * State.
 */
#include "framework/Core/Timer/WorldTimeAPI.h"

#include "framework/Core/Networking/HostUrl.h"
#include "framework/Development/Debug/Logg.h"

#include "engine/core/ascii.h"
#include "engine/core/color.h"
#include "engine/core/exception.h"
#include "engine/core/time.h"
#include "engine/net/http_request.h"

namespace Zarvo {

namespace {

// True when every listed position lies inside the text and holds a digit; a text that is too short
// gives false.
bool Digits(std::string_view text, std::initializer_list<size_t> at)
{
    for (const size_t i : at) {
        if (i >= text.size() || !engine::IsAsciiDigit(text[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

WorldTimeAPI::WorldTimeAPI()
    : _currentDateTime(
        std::make_shared<State>(State{engine::DateTime::Now(), engine::Time::realtimeSinceStartupAsDouble()}))
{
}

std::string WorldTimeAPI::API_URL()
{
    return HostUrl(kHostSetting, kPath);
}

engine::DateTime WorldTimeAPI::GetCurrentDateTime() const
{
    // Taken at engine second 5 and asked at second 65, the held time is advanced by 60 seconds.
    const double elapsed = engine::Time::realtimeSinceStartupAsDouble() - _currentDateTime->takenAt;
    return _currentDateTime->dateTime.AddSeconds(elapsed);
}

engine::DateTime WorldTimeAPI::GetRealDateTime() const
{
    return _currentDateTime->dateTime;
}

engine::Routine WorldTimeAPI::GetRealDateTimeFromAPI()
{
    return Fetch(_currentDateTime);
}

// The state comes by value so that the coroutine owns a share of it across the wait; a reference
// could dangle by the time the answer arrives.
engine::Routine WorldTimeAPI::Fetch(std::shared_ptr<State> state)
{
    Logg::Log("Getting real datetime...");
    auto request = engine::net::HttpRequest::Get(API_URL());
    co_await request->Send();
    if (request->result() != engine::net::HttpResult::Success) {
        Logg::LogError(request->error());
        co_return;
    }
    std::optional<engine::DateTime> parsed;
    try {
        parsed = ParseDateTime(engine::io::FromJson<TimeData>(request->text()).datetime);
    } catch (const engine::io::JsonException& error) {
        Logg::LogError(std::string("The world time answer is not a time record: ") + error.what());
        co_return;
    }
    if (!parsed) {
        Logg::LogError("The world time answer holds no date");
        co_return;
    }
    // Date and clock reading are replaced together, with no wait between them; a new date with the
    // old reading would be advanced by time that passed before it was taken.
    state->dateTime = *parsed;
    state->takenAt = engine::Time::realtimeSinceStartupAsDouble();
    Logg::Log("Get time success: " + parsed->ToString(), engine::Color::green);
}

std::optional<engine::DateTime> WorldTimeAPI::ParseDateTime(std::string_view datetime)
{
    // "^\d{4}-\d{2}-\d{2}"
    if (!Digits(datetime, {0, 1, 2, 3, 5, 6, 8, 9}) || datetime[4] != '-' || datetime[7] != '-') {
        return std::nullopt;
    }
    std::string joined(datetime.substr(0, 10));
    // The first "\d{2}:\d{2}:\d{2}".
    for (size_t i = 0; i + 8 <= datetime.size(); ++i) {
        if (Digits(datetime, {i, i + 1, i + 3, i + 4, i + 6, i + 7}) && datetime[i + 2] == ':'
            && datetime[i + 5] == ':') {
            joined += ' ';
            joined += datetime.substr(i, 8);
            break;
        }
    }
    return engine::DateTime::TryParse(joined);
}

} // namespace Zarvo
