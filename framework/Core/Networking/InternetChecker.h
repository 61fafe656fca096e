#pragma once
// Whether the device is online: the platform's reachability, then pings of the targets of the
// setting "net.pingTargets" (a comma-separated list, in order: a public DNS server's address, a
// well-known web host) on the port "net.pingPort". Each ping has "net.pingTimeoutSeconds" of
// wall-clock time; the check ends true at the first answer and false once no target is left.
// With networking off (offline runs included) it ends false at once, without a ping.

#include "engine/core/async_operation.h"
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zarvo {

// An asynchronous yes-or-no: `value` holds once it is done.
class BoolOperation : public engine::AsyncOperation {
public:
    void Finish(bool result)
    {
        value = result;
        Complete();
    }
    bool value = false;
};

class InternetChecker : public engine::Behaviour {
public:
    InternetChecker();
    InternetChecker(const InternetChecker&) = default;
    ~InternetChecker() override;

    // True when the platform reports a network (carrier data or a local network); no ping.
    bool IsConnected() const;
    // Completes with false at once without a network, else with CheckPing's answer.
    std::shared_ptr<BoolOperation> CheckNetwork();
    // Pings the targets from the first; completes true at the first answer.
    std::shared_ptr<BoolOperation> CheckPing();

    const std::vector<std::string>& targets() const { return _theListOfIPs; }
    int32_t counter() const { return _counter; }
    // What is left of the current target's budget, in seconds.
    float timeout() const { return Timeout; }

private:
    static engine::Routine Ping(engine::Ref<InternetChecker> self, std::shared_ptr<BoolOperation> completion);

    std::vector<std::string> _theListOfIPs;
    int32_t _counter = 0;
    float Timeout = 0.0f;
};

} // namespace Zarvo
