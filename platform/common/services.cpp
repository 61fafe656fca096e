#include "platform/common/services.h"

#include "platform/analytics/analytics.h"
#include "platform/consent/consent.h"
#include "platform/os/os_bridge.h"
#include "platform/remote_config/remote_config.h"

namespace platform {

namespace {

// The services the current thread answers for: set on each callback thread when it starts, so
// calls made inside an answer find their services without reading the Runtime's subsystem list,
// which the main thread may be changing.
thread_local Services* answeringFor = nullptr;

} // namespace

Services::Services()
    : callbacks_([this] { answeringFor = this; })
    , analytics_(std::make_unique<analytics::AnalyticsService>(callbacks_))
    , remoteConfig_(std::make_unique<remote_config::RemoteConfig>(callbacks_))
    , consent_(std::make_unique<consent::ConsentService>(callbacks_))
    , os_(std::make_unique<os::OsBridge>())
{
    hook_ = engine::Runtime::current()->AddFrameHook(
        engine::FrameHook::Completions, [this] { callbacks_.Tick(engine::Time::unscaledTimeTicks()); });
}

Services::~Services()
{
    if (engine::Runtime* runtime = engine::Runtime::current()) {
        runtime->RemoveFrameHook(hook_);
    }
    callbacks_.Stop();
}

Services* Services::Current()
{
    if (answeringFor != nullptr) {
        return answeringFor;
    }
    engine::Runtime* runtime = engine::Runtime::current();
    if (runtime == nullptr) {
        return nullptr;
    }
    if (auto* services = runtime->GetSubsystem<Services>()) {
        return services;
    }
    return runtime->AddSubsystem(std::make_unique<Services>());
}

Services* Services::Find()
{
    if (answeringFor != nullptr) {
        return answeringFor;
    }
    engine::Runtime* runtime = engine::Runtime::current();
    return runtime != nullptr ? runtime->GetSubsystem<Services>() : nullptr;
}

void Services::Shutdown()
{
    callbacks_.Stop();
}

} // namespace platform
