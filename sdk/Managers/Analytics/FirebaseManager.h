#pragma once
// The analytics back end: events with typed parameters, user properties and crash reports of the
// analytics service. Its start-up checks the service's dependencies, which answers on another
// thread; the outcome is written there (IsInitialized is atomic) and the completion runs on the main
// thread through MainThreadExecutor.
//
// Events logged before the service is ready wait in a queue of at most 100 (a copy of each
// caller's parameters); once a start-up succeeds they are replayed once, in order, every parameter
// as text. After a failed start-up they stay queued and are never sent, and the queue does not grow
// past its limit. User properties are not queued: one set before the service is ready is refused
// with an error line.
//
// A plain component of the SDK's objects, not a singleton: AnalyticsManager and
// RemoteConfigManager reach it through their fields.

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "sdk/Data/AdNetwork.h"
#include "sdk/Utilities/SdkEventUtils.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::analytics {
class App;
}

class FirebaseManager : public engine::Behaviour {
public:
    static constexpr int32_t LimitQueuedEvents = 100;
    static constexpr int32_t LimitLengthParamValue = 65;

    struct QueuedEvent {
        std::string EventName;
        SdkEventParams Params;
    };

    FirebaseManager();
    // A copy starts afresh: not started, nothing queued.
    FirebaseManager(const FirebaseManager& other);
    FirebaseManager& operator=(const FirebaseManager&) = delete;
    ~FirebaseManager() override;

    // Any thread.
    std::optional<bool> IsInitialized() const;
    // Main thread from here on.
    engine::Event<>& OnInitialized();
    // Starts the service (again, also after a success); `onInitialized` (may be none) runs with the
    // completion.
    void Initialize(engine::Action<> onInitialized = nullptr);
    // Sends the event, or queues it while the service is not ready. With isParamHasNumber integers
    // and floats go as numbers, everything else as text; otherwise everything goes as text.
    void LogEvent(std::string_view eventName, const SdkEventParams& paramValues, bool isParamHasNumber);
    // "ad_impression" with the platform's name, source, unit, format and currency as text and the
    // revenue as a number.
    void LogAdRevenue(double revenue, std::string_view currency, Mavik::Data::AdNetwork adPlatform,
        std::string_view adSource, std::string_view adUnit, std::string_view adFormat);
    void SetUserProperty(std::string_view name, std::string_view value);

    // A text of at most 65 characters goes unchanged; a longer one loses the white space at both
    // ends and is cut to its first 64 characters (Unicode code points, never inside one).
    static std::string TrimParamValue(std::string_view value);

    // The events waiting for the service, oldest first.
    const std::vector<QueuedEvent>& queuedEvents() const { return _queuedEvents; }
    // The service's default application, kept after a successful start-up.
    platform::analytics::App* app() const;

private:
    struct Shared;

    static std::shared_ptr<Shared> MakeShared(FirebaseManager* owner);
    static void PostCompletion(const std::shared_ptr<Shared>& shared, bool debug);
    // Main thread: the completion's callbacks, then the replay.
    void Complete();

    std::shared_ptr<Shared> shared_;
    std::vector<QueuedEvent> _queuedEvents;
};
