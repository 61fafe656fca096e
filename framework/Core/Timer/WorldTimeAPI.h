#pragma once
// A date and time that can be refreshed from a world-time web service (the setting
// "net.worldTimeHost"; the service answers for the caller's address at "/api/ip" with a JSON record
// holding "datetime" and "timezone").
//
// The answer is what a server on the network claims, not a trusted clock: it is for showing the
// time only. Nothing that grants or limits rewards may read it; those keep to the device's clock.
// An answer that is not such a record, or whose date cannot be read, leaves the held time as it
// was.

#include "engine/core/routine.h"
#include "engine/io/date_time.h"
#include "engine/io/json_record.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Zarvo {

class WorldTimeAPI {
public:
    // The setting that names the service's host ("https://" is put before it unless it names its
    // own scheme).
    static constexpr std::string_view kHostSetting = "net.worldTimeHost";
    static constexpr std::string_view kPath = "/api/ip";

    struct TimeData {
        std::string datetime;
        std::string timezone;
        LANESPLIT_RECORD(TimeData, datetime, timezone)
    };

    // Holds the device's local date and time.
    WorldTimeAPI();

    // The service's address: the host setting with its scheme, then "/api/ip".
    static std::string API_URL();

    // The held date and time advanced by the real time since it was taken.
    engine::DateTime GetCurrentDateTime() const;
    // The held date and time as taken.
    engine::DateTime GetRealDateTime() const;
    // Asks the service once; on success the held time becomes its answer. Run it on a behaviour;
    // the routine keeps what it needs, so this object may go first.
    engine::Routine GetRealDateTimeFromAPI();

    // The date at the start of the text ("yyyy-MM-dd") and the first "HH:mm:ss" in it, read as one
    // date and time: fractions of a second and any time-zone offset are dropped. Nothing when the
    // text does not start with a date that exists.
    static std::optional<engine::DateTime> ParseDateTime(std::string_view datetime);

private:
    struct State {
        engine::DateTime dateTime;
        // The engine's real time when dateTime was taken.
        double takenAt = 0.0;
    };
    static engine::Routine Fetch(std::shared_ptr<State> state);

    std::shared_ptr<State> _currentDateTime;
};

} // namespace Zarvo
