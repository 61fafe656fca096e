/*
 * Turns logging calls into entries and delivers them in one order. The Debug calls pass through
 * Emit, which hands them to the current Runtime's LogSink or, without one, prints them directly.
 * The sink numbers, prints and forwards each entry under its mutex. LogCapture is one such
 * listener and stores copies under a mutex of its own, always taken after the sink's.
 */
#include "engine/core/log.h"

#include "engine/core/exception.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

std::string_view ToString(LogType type)
{
    return EnumNameOr(type, "Log");
}

// A warning "low fuel" with context "Car" gives "Warning: low fuel [Car]"; plain Log entries have
// no prefix.
std::string FormatLogLine(const LogEntry& entry)
{
    std::string line;
    if (entry.type != LogType::Log) {
        line += ToString(entry.type);
        line += ": ";
    }
    line += entry.message;
    if (!entry.context.empty()) {
        line += " [";
        line += entry.context;
        line += ']';
    }
    if (!entry.stackTrace.empty()) {
        line += '\n';
        line += entry.stackTrace;
        // Callers add their own newline, so one at the end of the trace would leave a blank line.
        if (line.back() == '\n') {
            line.pop_back();
        }
    }
    return line;
}

void LogSink::Write(
    LogType type, std::string_view message, const Object* context, std::string_view stackTrace)
{
    LogEntry entry;
    entry.type = type;
    entry.message = message;
    // ToString runs before the lock is taken, so an object that logs from it does not deadlock on
    // the mutex.
    if (context != nullptr) {
        entry.context = context->ToString();
    }
    entry.stackTrace = stackTrace;

    std::lock_guard lock(mutex_);
    // Incremented first, so the first entry is 1 and count() equals the latest sequence number.
    entry.sequence = ++sequence_;
    // The environment is read once, at the first write. SetConsoleEnabled also sets this flag, so
    // an earlier explicit choice is not overridden.
    if (!consoleChecked_) {
        consoleChecked_ = true;
        const char* quiet = std::getenv("LANESPLIT_LOG_QUIET");
        if (quiet != nullptr && std::strcmp(quiet, "1") == 0) {
            console_ = false;
        }
    }
    if (console_) {
        std::string line = FormatLogLine(entry);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // Adding or removing a listener from inside one would deadlock, because the mutex is not
    // recursive.
    for (auto& [id, listener] : listeners_) {
        listener(entry);
    }
}

void LogSink::SetConsoleEnabled(bool enabled)
{
    std::lock_guard lock(mutex_);
    console_ = enabled;
    consoleChecked_ = true;
}

bool LogSink::consoleEnabled() const
{
    std::lock_guard lock(mutex_);
    return console_;
}

int LogSink::AddListener(Listener listener)
{
    std::lock_guard lock(mutex_);
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

// An unknown id is ignored. Once this returns the listener is not running, since Write holds the
// same lock while calling it.
void LogSink::RemoveListener(int id)
{
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [id](const auto& item) { return item.first == id; });
}

uint64_t LogSink::count() const
{
    std::lock_guard lock(mutex_);
    return sequence_;
}

namespace {

void Emit(LogType type, std::string_view message, const Object* context, std::string_view stackTrace = {})
{
    if (Runtime* runtime = Runtime::current()) {
        runtime->log().Write(type, message, context, stackTrace);
        return;
    }
    // No sink means no sequence number, no listeners and no quiet setting.
    LogEntry entry;
    entry.type = type;
    entry.message = message;
    if (context != nullptr) {
        entry.context = context->ToString();
    }
    entry.stackTrace = stackTrace;
    std::string line = FormatLogLine(entry);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

void Debug::Log(std::string_view message, const Object* context)
{
    Emit(LogType::Log, message, context);
}

void Debug::LogWarning(std::string_view message, const Object* context)
{
    Emit(LogType::Warning, message, context);
}

void Debug::LogError(std::string_view message, const Object* context)
{
    Emit(LogType::Error, message, context);
}

void Debug::LogException(const std::exception& error, const Object* context)
{
    std::string message = ExceptionTypeName(error);
    message += ": ";
    message += error.what();
    // Only the engine's own Exception carries a stack trace; others are logged without one.
    const auto* own = dynamic_cast<const Exception*>(&error);
    Emit(LogType::Exception, message, context, own != nullptr ? std::string_view(own->stackTrace()) : "");
}

void Debug::LogException(std::exception_ptr error, const Object* context)
{
    // Rethrowing a null exception_ptr is undefined, so it is dropped first.
    if (!error) {
        return;
    }
    // Rethrowing is how the stored exception's type is recovered; one not derived from
    // std::exception gets a fixed text.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogException(e, context);
    } catch (...) {
        Emit(LogType::Exception, "unknown exception", context);
    }
}

LogCapture::LogCapture()
{
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr) {
        throw InvalidOperationException("LogCapture needs a Runtime");
    }
    sink_ = &runtime->log();
    listenerId_ = sink_->AddListener([this](const LogEntry& entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
    });
}

LogCapture::~LogCapture()
{
    // The Runtime may be gone or replaced by now, so sink_ is compared by address before it is
    // used.
    if (Runtime::current() != nullptr && &Runtime::current()->log() == sink_) {
        sink_->RemoveListener(listenerId_);
    }
}

// Returns a copy, so the caller can read it while other threads keep logging.
std::vector<LogEntry> LogCapture::entries() const
{
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::lines() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& entry : entries_) {
        out.push_back(entry.message);
    }
    return out;
}

std::vector<std::string> LogCapture::lines(LogType type) const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& entry : entries_) {
        if (entry.type == type) {
            out.push_back(entry.message);
        }
    }
    return out;
}

// Counts entries, not occurrences; an empty text matches every entry.
size_t LogCapture::Count(std::string_view text) const
{
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
        [text](const LogEntry& entry) { return entry.message.find(text) != std::string::npos; }));
}

// Leaves the sink's numbering alone, so later entries continue the old sequence.
void LogCapture::Clear()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace engine
