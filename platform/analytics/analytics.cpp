/*
 * Turns the static calls of App, CrashReporting and Analytics into JSON lines kept by one
 * AnalyticsService, which is looked up again on each call. The service's methods build a line and
 * hand it to Write, which stores it through Append and then logs a pending file error; the
 * exception listener goes to Append directly. A dependency check either waits in pending_ for a
 * manual completion or is timed on the CallbackThread, and both ways end in Answer. mutex_ guards
 * the waiting checks, the lines and the file state, and is released before anything is logged or a
 * caller's callback runs.
 */
#include "platform/analytics/analytics.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/data_folder.h"
#include "engine/io/json.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform::analytics {

namespace {

constexpr std::string_view kFile = "analytics.json";
constexpr std::string_view kCheck = "CheckAndFixDependenciesAsync";

struct DependencyCheckFile {
    std::string result = "Available";
    double delaySeconds = 0.0;
    LANESPLIT_RECORD(DependencyCheckFile, result, delaySeconds)
};

// The mode and the result stay plain text here; ReadConfig turns them into enum values.
struct AnalyticsFile {
    std::string mode = "scripted";
    DependencyCheckFile dependencyCheck;
    LANESPLIT_RECORD(AnalyticsFile, mode, dependencyCheck)
};

AnalyticsService::Config ReadConfig()
{
    const auto file = ReadSimFile<AnalyticsFile>(kFile);
    AnalyticsService::Config config;
    config.mode = ParseSimValue(kFile, "mode", file.mode, SimMode::Scripted, ParseSimMode);
    config.dependencyStatus = ParseSimValue(kFile, "dependencyCheck.result", file.dependencyCheck.result,
        DependencyStatus::Available, ParseDependencyStatus);
    config.delaySeconds = file.dependencyCheck.delaySeconds;
    return config;
}

} // namespace

std::string_view ToString(DependencyStatus status)
{
    return engine::EnumNameOr(status, "UnavailableOther");
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text)
{
    return engine::EnumFromName<DependencyStatus>(text);
}

void App::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done)
{
    // Without a service the call ends here and `done` is never run.
    if (auto* service = engine::GetOrAddSubsystem<AnalyticsService>()) {
        service->CheckAndFixDependencies(std::move(done));
    }
}

App* App::defaultInstance()
{
    auto* service = engine::GetOrAddSubsystem<AnalyticsService>();
    // The App is a member of the service, so the pointer is valid only as long as the service
    // lives and must not be deleted.
    return service != nullptr ? service->defaultApp() : nullptr;
}

bool CrashReporting::reportUncaughtExceptionsAsFatal()
{
    auto* service = engine::GetOrAddSubsystem<AnalyticsService>();
    return service != nullptr && service->reportUncaughtExceptionsAsFatal();
}

void CrashReporting::SetReportUncaughtExceptionsAsFatal(bool fatal)
{
    if (auto* service = engine::GetOrAddSubsystem<AnalyticsService>()) {
        service->SetReportUncaughtExceptionsAsFatal(fatal);
    }
}

void Analytics::LogEvent(std::string_view name)
{
    if (auto* service = engine::GetOrAddSubsystem<AnalyticsService>()) {
        // No parameter list is not the same as an empty one: nullopt leaves "parameters" out of
        // the line, while an empty span writes "parameters":{}.
        service->LogEvent(name, std::nullopt);
    }
}

void Analytics::LogEvent(std::string_view name, std::span<const Parameter> parameters)
{
    if (auto* service = engine::GetOrAddSubsystem<AnalyticsService>()) {
        service->LogEvent(name, parameters);
    }
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value)
{
    if (auto* service = engine::GetOrAddSubsystem<AnalyticsService>()) {
        service->SetUserProperty(name, value);
    }
}

// The listener is added in the body, after all members are initialised, because another thread may
// log an exception as soon as it is registered.
AnalyticsService::AnalyticsService(CallbackThread& callbacks)
    : callbacks_(callbacks)
    , config_(ReadConfig())
    , file_(engine::io::DataFolder() / "analytics_events.jsonl")
{
    // Exceptions reach the crash report from whichever thread logs them. The listener runs under
    // the sink's lock: it only appends a line and never logs.
    listener_ = engine::Runtime::current()->log().AddListener([this](const engine::LogEntry& entry) {
        // Other entries are skipped, so the warning that Write logs does not come back as a line.
        if (entry.type != engine::LogType::Exception) {
            return;
        }
        engine::io::JsonTree line;
        line["crash"] = entry.message;
        // fatal_ is atomic because this runs on the logging thread; a crash line carries the
        // setting in force when the exception was logged.
        line["fatal"] = fatal_.load();
        if (!entry.stackTrace.empty()) {
            line["stackTrace"] = entry.stackTrace;
        }
        Append(engine::io::DumpJson(line)); // a failure is reported by the next call made elsewhere
    });
}

AnalyticsService::~AnalyticsService()
{
    // The listener captures `this`, so it is removed before the file is closed and the members go.
    // The Runtime may already be gone by then.
    if (engine::Runtime* runtime = engine::Runtime::current()) {
        runtime->log().RemoveListener(listener_);
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::unique_ptr<AnalyticsService> AnalyticsService::MakeDefault()
{
    return std::make_unique<AnalyticsService>(*engine::GetOrAddSubsystem<CallbackThread>());
}

void AnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done)
{
    engine::io::JsonTree line;
    line["call"] = kCheck;
    // Written before the check is queued or timed, so the "call" line comes before its "answer"
    // line.
    Write(engine::io::DumpJson(line));
    if (config_.mode == SimMode::Manual) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(done));
        return;
    }
    // A delay of -1 records the call and drops `done`. A delay of 0 is still timed, so the answer
    // waits for the next drain and never comes from inside this call. Manual mode has returned
    // above and ignores the delay.
    if (config_.delaySeconds < 0.0) {
        return; // never answers
    }
    // The status is copied now, so a later SetConfig does not change the answer of a check already
    // timed.
    callbacks_.PostAfter(config_.delaySeconds, RunOn::CallbackThread,
        [this, status = config_.dependencyStatus, done = std::move(done)] { Answer(status, done); });
}

size_t AnalyticsService::pendingDependencyChecks() const
{
    std::lock_guard lock(mutex_);
    return pending_.size();
}

// True means that the answer was queued for the callback thread, not that `done` has already run.
bool AnalyticsService::CompleteDependencyCheck(DependencyStatus status)
{
    std::function<void(DependencyStatus)> done;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) {
            return false;
        }
        // Oldest first: with checks A and B waiting, this takes A and leaves one pending.
        done = std::move(pending_.front());
        pending_.pop_front();
    }
    callbacks_.Post([this, status, done = std::move(done)] { Answer(status, done); });
    return true;
}

// Both modes end here, on the callback thread. The line is written before `done` runs, so whatever
// `done` logs comes after it. An empty `done` still gets its answer line.
void AnalyticsService::Answer(DependencyStatus status, const std::function<void(DependencyStatus)>& done)
{
    engine::io::JsonTree line;
    line["answer"] = kCheck;
    line["result"] = ToString(status);
    Write(engine::io::DumpJson(line));
    if (done) {
        done(status);
    }
}

void AnalyticsService::SetReportUncaughtExceptionsAsFatal(bool fatal)
{
    fatal_.store(fatal);
    engine::io::JsonTree line;
    line["call"] = "SetReportUncaughtExceptionsAsFatal";
    line["value"] = fatal;
    Write(engine::io::DumpJson(line));
}

void AnalyticsService::LogEvent(std::string_view name, std::optional<std::span<const Parameter>> parameters)
{
    engine::io::JsonTree line;
    line["call"] = "LogEvent";
    line["name"] = name;
    if (parameters) {
        // Made an object at once, so that an empty list is written as {}.
        engine::io::JsonTree values = engine::io::JsonTree::object();
        for (const Parameter& parameter : *parameters) {
            // The visitor assigns the held alternative itself, so an integer 3 stays 3 and a
            // double stays a double. If two parameters share a name, the later value replaces the
            // earlier one.
            std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
        }
        line["parameters"] = std::move(values);
    }
    Write(engine::io::DumpJson(line));
}

void AnalyticsService::SetUserProperty(std::string_view name, std::string_view value)
{
    engine::io::JsonTree line;
    line["call"] = "SetUserProperty";
    line["name"] = name;
    line["value"] = value;
    Write(engine::io::DumpJson(line));
}

std::vector<std::string> AnalyticsService::lines() const
{
    // Returns a copy made under the lock, so the caller can walk it while other threads append.
    std::lock_guard lock(mutex_);
    return lines_;
}

// Logs only after mutex_ is released. The log sink calls the exception listener under its own
// lock, and that listener takes mutex_; logging with mutex_ held would take the two locks in the
// opposite order and could deadlock.
void AnalyticsService::Write(std::string line)
{
    Append(std::move(line));
    int error = 0;
    {
        std::lock_guard lock(mutex_);
        // Taking the error also clears it, so one caller warns, once. The error may come from a
        // crash line that the listener appended earlier.
        error = std::exchange(unreportedError_, 0);
    }
    if (error != 0) {
        std::string message = "Analytics: cannot write ";
        message += file_.string();
        message += " (";
        message += std::strerror(error);
        message += "); the calls are kept in memory only";
        engine::Debug::LogWarning(message);
    }
}

void AnalyticsService::Append(std::string line)
{
    std::lock_guard lock(mutex_);
    // Kept in memory before the file is touched, so lines() has the line even when the write
    // fails.
    lines_.push_back(line);
    // After the first failure the file is not tried again for the life of the service.
    if (fileFailed_) {
        return;
    }
    if (fd_ < 0) {
        // An append-only log: each call adds one line at the end, so a crash loses at most the line
        // being written and never the lines before it.
        fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            fileFailed_ = true;
            unreportedError_ = errno;
            return;
        }
    }
    line.push_back('\n');
    size_t written = 0;
    // A write may take only part of the line: if 60 of 100 bytes go out, the next pass starts at
    // byte 60 with 40 left. An interrupted call is simply repeated.
    while (written < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            fileFailed_ = true;
            // A return of 0 sets no errno, so EIO is recorded to keep the error non-zero for
            // Write.
            unreportedError_ = n < 0 ? errno : EIO;
            return;
        }
        written += static_cast<size_t>(n);
    }
}

} // namespace platform::analytics
