#pragma once
// The platform stand-ins of one Runtime (analytics and crash reporting, remote configuration,
// consent, the OS bridge) and the one callback thread they answer on. Made on first use of any of
// them, from the main thread; it reads each stand-in's file then. At Runtime teardown the callback
// thread is joined before any scene object goes.
//
// The stand-ins' calls are made from the main thread or from inside their own answers (on the
// callback thread), as the phone's SDKs allow.

#include "engine/core/runtime.h"
#include "platform/common/callback_thread.h"

#include <memory>

namespace platform {

namespace analytics {
class AnalyticsService;
}
namespace remote_config {
class RemoteConfig;
}
namespace consent {
class ConsentService;
}
namespace os {
class OsBridge;
}

class Services : public engine::Subsystem {
public:
    Services();
    ~Services() override;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // On the callback thread, the services it answers for; elsewhere the current Runtime's, made
    // when missing. nullptr without a Runtime.
    static Services* Current();
    // The current Runtime's when it has them; never makes them.
    static Services* Find();

    CallbackThread& callbacks() { return callbacks_; }
    analytics::AnalyticsService& analytics() { return *analytics_; }
    remote_config::RemoteConfig& remoteConfig() { return *remoteConfig_; }
    consent::ConsentService& consent() { return *consent_; }
    os::OsBridge& os() { return *os_; }

    // Runs every answer that is due now and waits for the callback thread (tests).
    void Drain() { callbacks_.Drain(); }

    void Shutdown() override;

private:
    CallbackThread callbacks_;
    std::unique_ptr<analytics::AnalyticsService> analytics_;
    std::unique_ptr<remote_config::RemoteConfig> remoteConfig_;
    std::unique_ptr<consent::ConsentService> consent_;
    std::unique_ptr<os::OsBridge> os_;
    int hook_ = 0;
};

} // namespace platform
