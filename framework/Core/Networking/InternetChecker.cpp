#include "framework/Core/Networking/InternetChecker.h"

#include "framework/Core/Networking/HostUrl.h"
#include "framework/Utility/RoutineRunner.h"

#include "engine/core/application.h"
#include "engine/io/settings.h"
#include "engine/net/ping.h"

namespace Zarvo {

namespace {

constexpr float kStep = 0.1f;
// What a ping may take when the setting is missing.
constexpr float kDefaultPingTimeout = 2.0f;

} // namespace

InternetChecker::InternetChecker()
    : _theListOfIPs(SettingList("net.pingTargets"))
{
}

InternetChecker::~InternetChecker() = default;

bool InternetChecker::IsConnected() const
{
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

std::shared_ptr<BoolOperation> InternetChecker::CheckNetwork()
{
    if (!IsConnected()) {
        auto done = std::make_shared<BoolOperation>();
        done->Finish(false);
        return done;
    }
    return CheckPing();
}

std::shared_ptr<BoolOperation> InternetChecker::CheckPing()
{
    _counter = 0;
    auto completion = std::make_shared<BoolOperation>();
    RoutineRunner::Run(Ping(this, completion));
    return completion;
}

engine::Routine InternetChecker::Ping(
    engine::Ref<InternetChecker> self, std::shared_ptr<BoolOperation> completion)
{
    const float budget = engine::Settings::GetFloat("net.pingTimeoutSeconds", kDefaultPingTimeout);
    while (self && self->_counter < static_cast<int32_t>(self->_theListOfIPs.size())) {
        // The ping gives up by itself after the same budget; this wait is the check's own bound.
        auto ping = engine::net::Ping::Start(self->_theListOfIPs[static_cast<size_t>(self->_counter)]);
        self->Timeout = budget + kStep;
        while (!ping->isDone() && self && self->Timeout > 0.0f) {
            self->Timeout -= kStep;
            co_await engine::WaitForSecondsRealtime{kStep};
        }
        if (ping->isDone() && ping->answered()) {
            completion->Finish(true);
            co_return;
        }
        if (!self) {
            break;
        }
        ++self->_counter;
    }
    completion->Finish(false);
}

} // namespace Zarvo
