#pragma once
// The start-up of a service whose real binding is not in the SDK yet: it logs "<Name>:
// Initializing", counts the request and ends as the service object's `standIn.outcome` says: with
// success or failure at once, or (empty) not until FinishStartup is called. A service with no object
// in the scene starts with success.
//
// The service's status is one per run; the service derives from StaticServiceStandIn<Service> and
// names itself in `kServiceName`.

#include "engine/core/action.h"
#include "sdk/Patterns/SdkStaticStatus.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

struct ServiceStandIn {
    std::optional<bool> outcome = true;
    int32_t startupRequests = 0;

    // Runs the start-up of `status` for the service `name` (main thread), with `standIn` the
    // service object's (nullptr without one).
    static void RunStartup(std::string_view name, InitializationStatus& status, ServiceStandIn* standIn);
};

template <typename Service>
class StaticServiceStandIn {
public:
    static std::optional<bool> IsInitialized() { return Status::IsInitialized(); }
    static engine::Event<>& OnInitialized() { return Status::OnInitialized(); }
    static void Initialize(engine::Action<> onInitialized = nullptr)
    {
        InitializationStatus& status = Status::Get();
        if (status.Begin(std::move(onInitialized))) {
            Service* instance = Service::Instance();
            ServiceStandIn::RunStartup(
                Service::kServiceName, status, instance != nullptr ? &instance->standIn : nullptr);
        }
    }
    // Ends a start-up the stand-in keeps waiting.
    static void FinishStartup(bool succeeded) { Status::Get().Finish(succeeded); }

private:
    using Status = SdkStaticStatus<Service>;
};
