#pragma once
// The analytics and crash-reporting service of the phone build, on the desktop: the dependency
// check answers on the callback thread, and every call is appended as one JSON line to
// "analytics_events.jsonl" in the data folder (and kept in memory for tests):
//
//   {"call":"CheckAndFixDependenciesAsync"}
//   {"answer":"CheckAndFixDependenciesAsync","result":"Available"}
//   {"call":"SetReportUncaughtExceptionsAsFatal","value":true}
//   {"call":"LogEvent","name":"level_start"}
//   {"call":"LogEvent","name":"level_start","parameters":{"level":3,"mode":"3","ratio":0.5}}
//   {"call":"SetUserProperty","name":"session_count","value":"4"}
//   {"crash":"Exception: boom","fatal":true,"stackTrace":"..."}
//
// Parameters keep their types: an integer is a JSON integer, a float a JSON number with a
// fraction or exponent (3.0), a text a JSON string. Every exception the engine logs is reported as
// a crash line, fatal once SetReportUncaughtExceptionsAsFatal(true) was called.
//
// Set-up: sim/analytics.json, for example
//   {"mode": "scripted", "dependencyCheck": {"result": "UnavailableMissing", "delaySeconds": 2}}
// (defaults: scripted, "Available", no delay; a negative delay never answers).

#include "engine/core/enum_names.h"
#include "platform/common/callback_thread.h"
#include "platform/common/sim_config.h"

#include <atomic>
#include <concepts>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::analytics {

// The answers of the dependency check, named as the service names them.
enum class DependencyStatus : int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
LANESPLIT_ENUM_NAMES(DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
    UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating, UnavailableOther)

std::string_view ToString(DependencyStatus status);
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text);

// One parameter of an event: a 64-bit integer, a double or a text.
struct Parameter {
    using Value = std::variant<int64_t, double, std::string>;

    template <std::integral I>
    requires(!std::same_as<I, bool>) Parameter(std::string parameterName, I number)
        : name(std::move(parameterName))
        , value(static_cast<int64_t>(number))
    {
    }
    template <std::floating_point F>
    Parameter(std::string parameterName, F number)
        : name(std::move(parameterName))
        , value(static_cast<double>(number))
    {
    }
    Parameter(std::string parameterName, std::string_view text)
        : name(std::move(parameterName))
        , value(std::string(text))
    {
    }
    Parameter(std::string parameterName, const char* text)
        : Parameter(std::move(parameterName), std::string_view(text != nullptr ? text : ""))
    {
    }
    Parameter(std::string parameterName, std::string text)
        : name(std::move(parameterName))
        , value(std::move(text))
    {
    }

    std::string name;
    Value value;
};

// The service's default application.
class App {
public:
    explicit App(std::string name)
        : name_(std::move(name))
    {
    }

    // Checks the service's dependencies; `done` gets the result on the callback thread.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // "[DEFAULT]"; nullptr without a Runtime.
    static App* defaultInstance();

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

struct CrashReporting {
    static bool reportUncaughtExceptionsAsFatal();
    static void SetReportUncaughtExceptionsAsFatal(bool fatal);
};

struct Analytics {
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::span<const Parameter> parameters);
    static void LogEvent(std::string_view name, std::initializer_list<Parameter> parameters)
    {
        LogEvent(name, std::span<const Parameter>(parameters.begin(), parameters.size()));
    }
    static void SetUserProperty(std::string_view name, std::string_view value);
};

// The stand-in behind the calls above; one per Runtime, made on first use.
class AnalyticsService : public engine::Subsystem {
public:
    struct Config {
        SimMode mode = SimMode::Scripted;
        DependencyStatus dependencyStatus = DependencyStatus::Available;
        double delaySeconds = 0.0; // negative: the check never answers
    };

    // Reads sim/analytics.json and starts reporting the engine's exceptions.
    explicit AnalyticsService(CallbackThread& callbacks);
    ~AnalyticsService() override;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Answers on the Runtime's callback thread.
    static std::unique_ptr<AnalyticsService> MakeDefault();

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    App* defaultApp() { return &app_; }
    bool reportUncaughtExceptionsAsFatal() const { return fatal_.load(); }
    void SetReportUncaughtExceptionsAsFatal(bool fatal);
    // Without `parameters` the line has no "parameters" member.
    void LogEvent(std::string_view name, std::optional<std::span<const Parameter>> parameters);
    void SetUserProperty(std::string_view name, std::string_view value);

    // --- Test API. ---
    const Config& config() const { return config_; }
    void SetConfig(const Config& config) { config_ = config; }
    // Manual mode: checks waiting for an answer.
    size_t pendingDependencyChecks() const;
    // Manual mode: answers the oldest waiting check; false when none waits.
    bool CompleteDependencyCheck(DependencyStatus status);
    // The lines written by this Runtime, in order.
    std::vector<std::string> lines() const;

private:
    void Answer(DependencyStatus status, const std::function<void(DependencyStatus)>& done);
    // Keeps and appends a JSON line; a file that cannot be written is warned about once.
    void Write(std::string line);
    // The same without logging (it also runs inside the log sink's listener).
    void Append(std::string line);

    CallbackThread& callbacks_;
    Config config_;
    App app_{"[DEFAULT]"};
    std::atomic<bool> fatal_{false};
    std::filesystem::path file_;
    int listener_ = 0;

    mutable std::mutex mutex_;
    std::deque<std::function<void(DependencyStatus)>> pending_;
    std::vector<std::string> lines_;
    int fd_ = -1;
    bool fileFailed_ = false;
    int unreportedError_ = 0; // errno of a failed write not yet warned about
};

} // namespace platform::analytics
