/*
 * Starts the analytics SDK, holds events back until it is ready, and sends them with long text
 * values shortened. The dependency check answers on another thread, so its callback touches only
 * the Shared state and posts the rest to the main thread, where Complete runs the waiting
 * callbacks and then replays the queue through LogEvent. Until the status is true, LogEvent queues
 * up to a limit, while SetUserProperty logs an error and keeps nothing.
 */
#include "sdk/Managers/Analytics/FirebaseManager.h"

#include "engine/core/text.h"
#include "engine/io/format.h"
#include "engine/text/text_markup.h"
#include "platform/analytics/analytics.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "sdk/Patterns/InitializationStatus.h"
#include "sdk/Utilities/SdkKeys.h"
#include "sdk/Utilities/SdkLogger.h"

#include <atomic>
#include <utility>

namespace {

using platform::analytics::DependencyStatus;

// One below the limit: a text over the limit is cut to this many code points, not to the limit
// itself.
constexpr size_t kCutLength = FirebaseManager::LimitLengthParamValue - 1;

bool IsContinuationByte(char c)
{
    // UTF-8 continuation bytes have the form 10xxxxxx. In the two bytes C3 A9 the first is not one
    // and the second is, so counting the other bytes counts code points.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The white space of the class library's text trimming.
bool IsWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

size_t CodePoints(std::string_view text)
{
    size_t count = 0;
    for (const char c : text) {
        count += IsContinuationByte(c) ? 0 : 1;
    }
    return count;
}

std::string_view TrimWhiteSpace(std::string_view text)
{
    // Each round decodes one code point from the front and drops as many bytes as it took.
    while (!text.empty()) {
        size_t length = 0;
        if (!IsWhiteSpace(engine::DecodeUtf8(text, 0, length))) {
            break;
        }
        text.remove_prefix(length);
    }
    while (!text.empty()) {
        size_t start = text.size() - 1;
        // Walks back to the first byte of the last code point, at most three steps, since a UTF-8
        // code point has at most four bytes. For E3 80 80 (U+3000) it goes back two.
        while (start > 0 && IsContinuationByte(text[start]) && text.size() - start < 4) {
            --start;
        }
        size_t length = 0;
        const char32_t last = engine::DecodeUtf8(text, start, length);
        // When the decoded bytes do not end exactly at the end of the text, the tail is not one
        // whole code point, and trimming stops rather than cut into it.
        if (start + length != text.size() || !IsWhiteSpace(last)) {
            break;
        }
        text.remove_suffix(length);
    }
    return text;
}

// The first `count` code points of `text` (all of it when it has fewer).
std::string_view FirstCodePoints(std::string_view text, size_t count)
{
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Stops at the first byte of the code point after the last one wanted, so no character is
        // split. For the bytes 61 C3 A9 62 and a count of 2 it stops at index 3 and returns the
        // first three bytes. Continuation bytes do not raise the count.
        if (!IsContinuationByte(text[i]) && seen++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

} // namespace

// What the dependency check and the posted completion hold instead of the component, so it may
// outlive the component. The app pointer is atomic because the check's callback writes it on
// another thread.
struct FirebaseManager::Shared {
    InitializationStatus status;
    std::atomic<platform::analytics::App*> app{nullptr};
    // Main thread only: cleared when the component goes, so a late completion finds nobody.
    FirebaseManager* owner = nullptr;
};

std::shared_ptr<FirebaseManager::Shared> FirebaseManager::MakeShared(FirebaseManager* owner)
{
    auto shared = std::make_shared<Shared>();
    shared->owner = owner;
    return shared;
}

FirebaseManager::FirebaseManager()
    : shared_(MakeShared(this))
{
}

// A copy gets a Shared of its own. Sharing the source's would leave the owner pointing at the
// source and tie the start-up of the two together.
FirebaseManager::FirebaseManager(const FirebaseManager& other)
    : Behaviour(other)
    , shared_(MakeShared(this))
{
}

FirebaseManager::~FirebaseManager()
{
    shared_->owner = nullptr;
}

std::optional<bool> FirebaseManager::IsInitialized() const
{
    return shared_->status.value();
}

engine::Event<>& FirebaseManager::OnInitialized()
{
    return shared_->status.event();
}

platform::analytics::App* FirebaseManager::app() const
{
    return shared_->app.load();
}

void FirebaseManager::Initialize(engine::Action<> onInitialized)
{
    // Read here: the dependency check answers on another thread.
    const bool debug = DataSdkManager::Analytics::IsDebugLogEnabled();
    shared_->status.event().Add(std::move(onInitialized));
    if (shared_->status.value() == true) {
        if (debug) {
            SdkLogger::LogWarning("FirebaseManager: Firebase was previously initialized");
        }
        PostCompletion(shared_, debug);
    }
    if (debug) {
        SdkLogger::Log("FirebaseManager: Initializing");
    }
    // Captures the shared state and not the component, which may be destroyed before the answer
    // comes.
    platform::analytics::App::CheckAndFixDependenciesAsync([shared = shared_, debug](
                                                               DependencyStatus result) {
        if (result != DependencyStatus::Available) {
            // Only the value is set here; the callbacks wait for Complete on the main thread.
            shared->status.Set(false);
            SdkLogger::LogError(std::string("FirebaseManager: Could not resolve all Firebase dependencies: ")
                + std::string(platform::analytics::ToString(result)));
        } else {
            // Stored before the status turns true, so that code acting on a success finds the app
            // in place.
            shared->app.store(platform::analytics::App::defaultInstance());
            platform::analytics::CrashReporting::SetReportUncaughtExceptionsAsFatal(true);
            shared->status.Set(true);
        }
        PostCompletion(shared, debug);
    });
}

void FirebaseManager::PostCompletion(const std::shared_ptr<Shared>& shared, bool debug)
{
    if (debug) {
        SdkLogger::Log(std::string("FirebaseManager: Initialization ")
            + (shared->status.value() == true ? "succeeded" : "failed"));
    }
    MainThreadExecutor::Execute([shared] {
        if (shared->owner != nullptr) {
            shared->owner->Complete();
        }
    });
}

void FirebaseManager::Complete()
{
    // The callbacks run before the replay, so user properties they set are in place when the
    // queued events go out.
    shared_->status.Complete();
    // A failed start-up keeps the queue as it is: replaying would only queue every event again.
    if (shared_->status.value() != true || _queuedEvents.empty()) {
        return;
    }
    // The queue is emptied before the loop, so the loop walks a vector of its own that LogEvent
    // cannot change by queueing.
    const std::vector<QueuedEvent> replay = std::exchange(_queuedEvents, {});
    for (const QueuedEvent& event : replay) {
        LogEvent(event.EventName, event.Params, false);
    }
}

void FirebaseManager::LogEvent(
    std::string_view eventName, const SdkEventParams& paramValues, bool isParamHasNumber)
{
    const bool debug = DataSdkManager::Analytics::IsDebugLogEnabled();
    // An unfinished and a failed start-up are treated alike: both queue the event.
    if (shared_->status.value() != true) {
        if (debug) {
            SdkLogger::Log("FirebaseManager:LogEvent: Event is queued: "
                + SdkEventUtils::EventLogText(eventName, paramValues));
        }
        // At the limit the new event is dropped and the earlier ones stay. The warning does not
        // depend on the debug switch.
        if (_queuedEvents.size() >= static_cast<size_t>(LimitQueuedEvents)) {
            SdkLogger::LogWarning("FirebaseManager:LogEvent: QueuedEvents has reached the limit of "
                + std::to_string(LimitQueuedEvents));
            return;
        }
        _queuedEvents.push_back({std::string(eventName), paramValues});
        return;
    }
    if (debug) {
        SdkLogger::Log("FirebaseManager:LogEvent: " + SdkEventUtils::EventLogText(eventName, paramValues));
    }
    if (paramValues.empty()) {
        platform::analytics::Analytics::LogEvent(eventName);
        return;
    }
    std::vector<platform::analytics::Parameter> parameters;
    parameters.reserve(paramValues.size());
    for (const auto& [name, value] : paramValues) {
        // A null value is left out, but the event still goes with the other parameters.
        if (value.IsNull()) {
            continue;
        }
        // An enumeration value goes by name, as text, also where numbers go as numbers.
        if (isParamHasNumber && !value.IsEnum()) {
            // Types are tried one by one, and a value that is none of the four goes as text below.
            if (const auto* number = value.TryGet<int32_t>()) {
                parameters.emplace_back(name, *number);
                continue;
            }
            if (const auto* number = value.TryGet<int64_t>()) {
                parameters.emplace_back(name, *number);
                continue;
            }
            // Plain widening of 0.1f to double would send 0.10000000149011612.
            if (const auto* number = value.TryGet<float>()) {
                // Through its shortest text, so 0.1f goes as 0.1.
                parameters.emplace_back(name,
                    engine::TryParseDouble(engine::FloatToString(*number))
                        .value_or(static_cast<double>(*number)));
                continue;
            }
            if (const auto* number = value.TryGet<double>()) {
                parameters.emplace_back(name, *number);
                continue;
            }
        }
        // Only text is shortened; the numbers above skip this step.
        parameters.emplace_back(name, TrimParamValue(value.ToString()));
    }
    platform::analytics::Analytics::LogEvent(eventName, parameters);
}

void FirebaseManager::LogAdRevenue(double revenue, std::string_view currency,
    Mavik::Data::AdNetwork adPlatform, std::string_view adSource, std::string_view adUnit,
    std::string_view adFormat)
{
    using Keys = SdkKeys::Event;
    // The revenue stays a double, and the true passed to LogEvent below asks for it to go as a
    // number; the platform goes by its name.
    const SdkEventParams params{
        {std::string(Keys::ParamAdPlatform), engine::EnumName(adPlatform)},
        {std::string(Keys::ParamAdSource), adSource},
        {std::string(Keys::ParamAdUnitName), adUnit},
        {std::string(Keys::ParamAdFormat), adFormat},
        {std::string(Keys::ParamCurrency), currency},
        {std::string(Keys::ParamValue), revenue},
    };
    LogEvent(Keys::AdImpression, params, true);
}

void FirebaseManager::SetUserProperty(std::string_view name, std::string_view value)
{
    if (DataSdkManager::Analytics::IsDebugLogEnabled()) {
        SdkLogger::Log("FirebaseManager:SetProperty: " + SdkEventUtils::PropertyLogText(name, value));
    }
    // Unlike an event, a property set too early is not queued, so the caller has to set it again
    // after the start-up succeeds.
    if (shared_->status.value() == true) {
        platform::analytics::Analytics::SetUserProperty(name, value);
        return;
    }
    SdkLogger::LogError("FirebaseManager:SetProperty: " + SdkEventUtils::PropertyLogText(name, value)
        + " was failed:  Firebase is not Initialized");
}

std::string FirebaseManager::TrimParamValue(std::string_view value)
{
    // A text within the limit is returned unchanged, outer white space included; only a longer one
    // is trimmed and then cut. Were the limit 10, a text of 10 code points would stay whole and
    // one of 11 without white space would come back with 9. The length is counted in code points,
    // so the result can have more bytes than the limit.
    if (CodePoints(value) <= static_cast<size_t>(LimitLengthParamValue)) {
        return std::string(value);
    }
    return std::string(FirstCodePoints(TrimWhiteSpace(value), kCutLength));
}
