#pragma once
// The log sink: every line the game writes goes through here, in one order, from any thread.

#include "engine/core/enum_names.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogType : int32_t {
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};
LANESPLIT_ENUM_NAMES(LogType, Error, Assert, Warning, Log, Exception)

std::string_view ToString(LogType type);

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::string context; // text form of the context object, empty when none was given
    std::string stackTrace; // exceptions only
    uint64_t sequence = 0; // position in the sink's order, from 1
};

// One per Runtime. Entries get their sequence number and reach the console and the listeners under
// one lock, so every reader sees the same order.
class LogSink {
public:
    using Listener = std::function<void(const LogEntry&)>;

    void Write(LogType type, std::string_view message, const Object* context = nullptr,
        std::string_view stackTrace = {});

    // Console output (standard error) is on by default; LANESPLIT_LOG_QUIET=1 turns it off.
    void SetConsoleEnabled(bool enabled);
    bool consoleEnabled() const;

    // Listeners run on the writing thread, under the sink's lock: keep them short and never log
    // from inside one.
    int AddListener(Listener listener);
    void RemoveListener(int id);

    uint64_t count() const;

private:
    mutable std::mutex mutex_;
    bool console_ = true;
    bool consoleChecked_ = false;
    uint64_t sequence_ = 0;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, Listener>> listeners_;
};

// Formats an entry as one console line: "Warning: text", "Error: text (Context)".
std::string FormatLogLine(const LogEntry& entry);

// The game's logging calls. They write to the current Runtime's sink, or straight to standard error
// when no Runtime exists.
struct Debug {
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogException(const std::exception& error, const Object* context = nullptr);
    static void LogException(std::exception_ptr error, const Object* context = nullptr);
};

// Records what the current Runtime's sink receives while it lives; tests read it line by line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    // The messages, in order.
    std::vector<std::string> lines() const;
    // Messages of one level only.
    std::vector<std::string> lines(LogType type) const;
    // Number of entries whose message contains `text`.
    size_t Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

private:
    LogSink* sink_ = nullptr;
    int listenerId_ = 0;
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

} // namespace engine
