#pragma once
// The remote-configuration service of the phone build, on the desktop. The values a fetch brings
// come from sim/remote_config.json in the data folder; each asynchronous operation answers on the
// callback thread, and each can be made to fail:
//
//   {
//     "mode": "scripted",
//     "values": {"ad_inters_step": 3, "ad_banner_active": false, "cf_other_games": [...]},
//     "setDefaults": {"delaySeconds": 0},
//     "fetch": {"status": "RanToCompletion", "info": true, "lastFetchStatus": "Success",
//               "delaySeconds": 0},
//     "activate": {"status": "RanToCompletion", "delaySeconds": 0}
//   }
//
// Values are kept as text: a JSON text as it is, anything else as its compact JSON. A fetch whose
// status is not RanToCompletion is incomplete; "info": false leaves no fetch information after
// it; a lastFetchStatus other than Success fetches nothing; an activation whose status is not
// RanToCompletion is refused. Every member is optional (the defaults are those above, with no
// values); a negative delay never answers.
//
// Values are read in this order: activated fetched values, then the defaults handed over; a key
// in neither has no value.

#include "engine/core/enum_names.h"
#include "engine/core/time.h"
#include "platform/common/callback_thread.h"
#include "platform/common/sim_config.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform::remote_config {

enum class LastFetchStatus : int32_t {
    Success = 0,
    Failure = 1,
    Pending = 2,
};
LANESPLIT_ENUM_NAMES(LastFetchStatus, Success, Failure, Pending)

std::string_view ToString(LastFetchStatus status);
std::optional<LastFetchStatus> ParseLastFetchStatus(std::string_view text);

// What the service knows about its last fetch.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
};

// A default handed to the service: a text, a 64-bit integer, a double or a boolean.
using DefaultValue = std::variant<std::string, int64_t, double, bool>;

class RemoteConfig : public engine::Subsystem {
public:
    struct FetchOutcome {
        TaskStatus status = TaskStatus::RanToCompletion;
        bool info = true; // whether fetch information exists after the fetch
        LastFetchStatus lastFetchStatus = LastFetchStatus::Success;
    };
    struct Config {
        SimMode mode = SimMode::Scripted;
        std::map<std::string, std::string> values; // what a fetch brings
        double setDefaultsDelaySeconds = 0.0;
        FetchOutcome fetch;
        double fetchDelaySeconds = 0.0;
        TaskStatus activateStatus = TaskStatus::RanToCompletion;
        double activateDelaySeconds = 0.0;
    };
    enum class Operation : int32_t {
        SetDefaults = 0,
        Fetch = 1,
        Activate = 2,
    };

    // Reads sim/remote_config.json.
    explicit RemoteConfig(CallbackThread& callbacks);
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // Answers on the Runtime's callback thread.
    static std::unique_ptr<RemoteConfig> MakeDefault();
    // The current Runtime's service (made when missing); nullptr without a Runtime. Its operations
    // may be called from any thread that may call the platform.
    static RemoteConfig* defaultInstance();

    // Replaces the defaults when the operation ends. Integers are kept in decimal, doubles as their
    // shortest text, booleans as "true" or "false".
    void SetDefaultsAsync(
        const std::map<std::string, DefaultValue>& defaults, std::function<void(TaskStatus)> done);
    // Fetches the values of the file. Within `cacheExpiration` of the last successful fetch the
    // values fetched then are kept and nothing new is taken.
    void FetchAsync(engine::Ticks cacheExpiration, std::function<void(TaskStatus)> done);
    // Nothing once a fetch left no information.
    std::optional<ConfigInfo> info() const;
    // Makes the fetched values the ones read; `activated` is false when there was nothing new to
    // activate or the activation was refused.
    void ActivateAsync(std::function<void(TaskStatus status, bool activated)> done);
    // Every key with a value, and its text.
    std::map<std::string, std::string> allValues() const;
    // One value as text; nothing for a key with no value.
    std::optional<std::string> GetValue(std::string_view key) const;

    // --- Test API. ---
    Config config() const;
    void SetConfig(Config config);
    // Manual mode: operations waiting for an answer.
    size_t pending(Operation operation) const;
    // Manual mode: answer the oldest waiting operation of their kind; false when none waits.
    bool CompleteSetDefaults();
    bool CompleteFetch(const FetchOutcome& outcome);
    bool CompleteActivate(TaskStatus status);

private:
    using Done = std::function<void(TaskStatus)>;
    using ActivateDone = std::function<void(TaskStatus, bool)>;

    void AnswerSetDefaults(const std::map<std::string, std::string>& defaults, const Done& done);
    void AnswerFetch(const FetchOutcome& outcome, engine::Ticks cacheExpiration, const Done& done);
    void AnswerActivate(TaskStatus status, const ActivateDone& done);

    CallbackThread& callbacks_;

    mutable std::mutex mutex_;
    Config config_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool fetchedNotActive_ = false;
    std::optional<engine::Ticks> lastSuccessfulFetch_;
    std::optional<ConfigInfo> info_{ConfigInfo{}};
    // Manual mode: the answers waiting for their outcome.
    std::deque<std::function<void()>> pendingSetDefaults_;
    std::deque<std::function<void(const FetchOutcome&)>> pendingFetches_;
    std::deque<std::function<void(TaskStatus)>> pendingActivations_;
};

} // namespace platform::remote_config
