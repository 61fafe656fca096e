/*
 * Simulates a remote configuration service whose values pass through three stages: a fetch copies
 * the configured values to fetched_, an activation copies those to active_, and lookups try
 * active_ before defaults_. Each asynchronous request either waits in a queue until a Complete
 * call (manual mode) or is scheduled on the callback thread after a set delay. Both routes end in
 * an Answer method, which changes the state under mutex_ and then calls the caller's function with
 * the mutex released.
 */
#include "platform/remote_config/remote_config.h"

#include "engine/core/text.h"
#include "engine/io/json.h"

#include <utility>

namespace platform::remote_config {

namespace {

constexpr std::string_view kFile = "remote_config.json";

// In this and the other delays, a negative number means that the request is not answered at all in
// scripted mode.
struct DelayFile {
    double delaySeconds = 0.0;
    LANESPLIT_RECORD(DelayFile, delaySeconds)
};

// With nothing set in the file, a fetch succeeds without a delay and leaves its info behind.
struct FetchFile {
    std::string status = "RanToCompletion";
    bool info = true;
    std::string lastFetchStatus = "Success";
    double delaySeconds = 0.0;
    LANESPLIT_RECORD(FetchFile, status, info, lastFetchStatus, delaySeconds)
};

struct ActivateFile {
    std::string status = "RanToCompletion";
    double delaySeconds = 0.0;
    LANESPLIT_RECORD(ActivateFile, status, delaySeconds)
};

// "values" is read from the tree: its members may be of any JSON type.
struct RemoteConfigFile {
    std::string mode = "scripted";
    DelayFile setDefaults;
    FetchFile fetch;
    ActivateFile activate;
    LANESPLIT_RECORD(RemoteConfigFile, mode, setDefaults, fetch, activate)
};

// Every value ends up as text: {"a": 5, "b": "x", "c": null} gives a = "5" and b = "x", and c is
// left out. A missing file, or one without "values", gives an empty map.
std::map<std::string, std::string> ReadValues()
{
    std::map<std::string, std::string> values;
    const std::optional<std::string> text = sim_detail::ReadText(kFile);
    if (!text) {
        return values;
    }
    const std::optional<engine::io::JsonTree> tree = engine::io::TryParseJson(*text);
    if (!tree || !tree->is_object() || !tree->contains("values")) {
        return values; // a malformed file was already warned about
    }
    const engine::io::JsonTree& members = (*tree)["values"];
    if (!members.is_object()) {
        WarnBadSimValue(kFile, "values", engine::io::DumpJson(members));
        return values;
    }
    for (const auto& [key, value] : members.items()) {
        if (value.is_string()) {
            // Taken directly, since dumping a JSON string would keep its quotes.
            values[key] = value.get<std::string>();
        } else if (!value.is_null()) {
            values[key] = engine::io::DumpJson(value);
        }
    }
    return values;
}

// Reads the file twice, once as a record and once as a tree for the values. The fallbacks given
// here match the defaults of the records above; change them together.
RemoteConfig::Config ReadConfig()
{
    const auto file = ReadSimFile<RemoteConfigFile>(kFile);
    RemoteConfig::Config config;
    config.mode = ParseSimValue(kFile, "mode", file.mode, SimMode::Scripted, ParseSimMode);
    config.values = ReadValues();
    config.setDefaultsDelaySeconds = file.setDefaults.delaySeconds;
    config.fetch.status = ParseSimValue(
        kFile, "fetch.status", file.fetch.status, TaskStatus::RanToCompletion, ParseTaskStatus);
    config.fetch.info = file.fetch.info;
    config.fetch.lastFetchStatus = ParseSimValue(kFile, "fetch.lastFetchStatus", file.fetch.lastFetchStatus,
        LastFetchStatus::Success, ParseLastFetchStatus);
    config.fetchDelaySeconds = file.fetch.delaySeconds;
    config.activateStatus = ParseSimValue(
        kFile, "activate.status", file.activate.status, TaskStatus::RanToCompletion, ParseTaskStatus);
    config.activateDelaySeconds = file.activate.delaySeconds;
    return config;
}

// Defaults of all types become text, so they can share a lookup with the fetched values: the
// number 3 becomes "3" and the flag true becomes "true". A new type in DefaultValue needs an
// operator here to compile.
std::string DefaultText(const DefaultValue& value)
{
    struct Visitor {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(int64_t number) const { return std::to_string(number); }
        std::string operator()(double number) const { return engine::DoubleToString(number); }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    };
    return std::visit(Visitor{}, value);
}

// Answers the oldest operation waiting in `pending` on the callback thread.
template <typename Answer, typename... Outcome>
bool CompleteOldest(
    std::mutex& mutex, std::deque<Answer>& pending, CallbackThread& callbacks, const Outcome&... outcome)
{
    Answer answer;
    {
        // Held only to take the answer out of the queue, which the requesting methods also fill
        // under this mutex.
        std::lock_guard lock(mutex);
        if (pending.empty()) {
            return false;
        }
        answer = std::move(pending.front());
        pending.pop_front();
    }
    // The outcome is captured by copy, because the references end with this call and the answer
    // runs later on another thread.
    callbacks.Post([answer = std::move(answer), outcome...] { answer(outcome...); });
    return true;
}

} // namespace

std::string_view ToString(LastFetchStatus status)
{
    return engine::EnumNameOr(status, "Failure");
}

std::optional<LastFetchStatus> ParseLastFetchStatus(std::string_view text)
{
    return engine::EnumFromName<LastFetchStatus>(text);
}

RemoteConfig::RemoteConfig(CallbackThread& callbacks)
    : callbacks_(callbacks)
    , config_(ReadConfig())
{
}

std::unique_ptr<RemoteConfig> RemoteConfig::MakeDefault()
{
    return std::make_unique<RemoteConfig>(*engine::GetOrAddSubsystem<CallbackThread>());
}

RemoteConfig* RemoteConfig::defaultInstance()
{
    return engine::GetOrAddSubsystem<RemoteConfig>();
}

void RemoteConfig::SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults, Done done)
{
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : defaults) {
        texts[key] = DefaultText(value);
    }
    // Holds its own copy of the converted defaults, so the caller's map may go away before the
    // answer runs. Until then, lookups still see the old defaults.
    auto answer
        = [this, texts = std::move(texts), done = std::move(done)] { AnswerSetDefaults(texts, done); };
    std::lock_guard lock(mutex_);
    // The mode is read at the time of the request. A request already queued stays queued when
    // SetConfig changes the mode, and one already scheduled keeps its delay.
    if (config_.mode == SimMode::Manual) {
        pendingSetDefaults_.push_back(std::move(answer));
    } else if (config_.setDefaultsDelaySeconds >= 0.0) {
        callbacks_.PostAfter(config_.setDefaultsDelaySeconds, RunOn::CallbackThread, std::move(answer));
    }
}

void RemoteConfig::FetchAsync(engine::Ticks cacheExpiration, Done done)
{
    std::lock_guard lock(mutex_);
    if (config_.mode == SimMode::Manual) {
        // The outcome is still open here and comes from CompleteFetch; the cache time is the one
        // given with the request.
        pendingFetches_.push_back(
            [this, cacheExpiration, done = std::move(done)](
                const FetchOutcome& outcome) { AnswerFetch(outcome, cacheExpiration, done); });
    } else if (config_.fetchDelaySeconds >= 0.0) {
        callbacks_.PostAfter(config_.fetchDelaySeconds, RunOn::CallbackThread,
            [this, outcome = config_.fetch, cacheExpiration, done = std::move(done)] {
                AnswerFetch(outcome, cacheExpiration, done);
            });
    }
}

std::optional<ConfigInfo> RemoteConfig::info() const
{
    std::lock_guard lock(mutex_);
    return info_;
}

void RemoteConfig::ActivateAsync(ActivateDone done)
{
    std::lock_guard lock(mutex_);
    if (config_.mode == SimMode::Manual) {
        pendingActivations_.push_back(
            [this, done = std::move(done)](TaskStatus status) { AnswerActivate(status, done); });
    } else if (config_.activateDelaySeconds >= 0.0) {
        callbacks_.PostAfter(config_.activateDelaySeconds, RunOn::CallbackThread,
            [this, status = config_.activateStatus, done = std::move(done)] {
                AnswerActivate(status, done);
            });
    }
}

// Active values override defaults key by key: defaults a = 1, b = 2 with active b = 3 give a = 1,
// b = 3.
std::map<std::string, std::string> RemoteConfig::allValues() const
{
    std::lock_guard lock(mutex_);
    std::map<std::string, std::string> values = defaults_;
    for (const auto& [key, value] : active_) {
        values[key] = value;
    }
    return values;
}

std::optional<std::string> RemoteConfig::GetValue(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    // The order matters: an active value hides the default of the same key. Values fetched but not
    // yet activated are not looked at.
    for (const auto* values : {&active_, &defaults_}) {
        if (auto it = values->find(std::string(key)); it != values->end()) {
            return it->second;
        }
    }
    return std::nullopt;
}

RemoteConfig::Config RemoteConfig::config() const
{
    std::lock_guard lock(mutex_);
    return config_;
}

void RemoteConfig::SetConfig(Config config)
{
    std::lock_guard lock(mutex_);
    config_ = std::move(config);
}

// Counts requests held in manual mode; scripted ones are not included. A request leaves the count
// when it is completed, which can be before its answer has run.
size_t RemoteConfig::pending(Operation operation) const
{
    std::lock_guard lock(mutex_);
    switch (operation) {
    case Operation::SetDefaults:
        return pendingSetDefaults_.size();
    case Operation::Fetch:
        return pendingFetches_.size();
    case Operation::Activate:
        return pendingActivations_.size();
    }
    return 0;
}

bool RemoteConfig::CompleteSetDefaults()
{
    return CompleteOldest(mutex_, pendingSetDefaults_, callbacks_);
}

bool RemoteConfig::CompleteFetch(const FetchOutcome& outcome)
{
    return CompleteOldest(mutex_, pendingFetches_, callbacks_, outcome);
}

bool RemoteConfig::CompleteActivate(TaskStatus status)
{
    return CompleteOldest(mutex_, pendingActivations_, callbacks_, status);
}

// Replaces the whole set, so defaults from an earlier call that are missing in this one are gone.
void RemoteConfig::AnswerSetDefaults(const std::map<std::string, std::string>& defaults, const Done& done)
{
    {
        std::lock_guard lock(mutex_);
        defaults_ = defaults;
    }
    // Called with the mutex released, so that the function can use GetValue or start the next
    // request; both take the same mutex. An empty function is allowed.
    if (done) {
        done(TaskStatus::RanToCompletion);
    }
}

void RemoteConfig::AnswerFetch(const FetchOutcome& outcome, engine::Ticks cacheExpiration, const Done& done)
{
    {
        std::lock_guard lock(mutex_);
        const bool completed = outcome.status == TaskStatus::RanToCompletion;
        if (completed && outcome.lastFetchStatus == LastFetchStatus::Success) {
            const engine::Ticks now = callbacks_.now();
            // With the last success at 100 and an expiration of 50, a fetch at 140 is fresh (40 <
            // 50) and keeps the old values, while one at 150 takes new ones. An expiration of 0
            // takes them even when no time has passed.
            const bool fresh = lastSuccessfulFetch_ && now - *lastSuccessfulFetch_ < cacheExpiration;
            if (!fresh) {
                fetched_ = config_.values;
                // Tells AnswerActivate that there is something new. A fresh fetch does not set it,
                // though its caller still gets the same completed status.
                fetchedNotActive_ = true;
                lastSuccessfulFetch_ = now;
            }
        }
        if (outcome.info) {
            // A task that did not run to completion is reported as Failure, whatever fetch status
            // the outcome carries.
            info_ = ConfigInfo{completed ? outcome.lastFetchStatus : LastFetchStatus::Failure};
        } else {
            info_.reset();
        }
    }
    if (done) {
        done(outcome.status);
    }
}

// Status and result are separate: a second activation without a new fetch in between completes
// normally but reports false.
void RemoteConfig::AnswerActivate(TaskStatus status, const ActivateDone& done)
{
    bool activated = false;
    {
        std::lock_guard lock(mutex_);
        if (status == TaskStatus::RanToCompletion && fetchedNotActive_) {
            // Replaces the active set rather than merging into it, so a key missing from the
            // latest fetch falls back to its default.
            active_ = fetched_;
            fetchedNotActive_ = false;
            activated = true;
        }
    }
    if (done) {
        done(status, activated);
    }
}

} // namespace platform::remote_config
