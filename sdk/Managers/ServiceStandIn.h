#pragma once
// The start-up of a service whose real binding is not in the SDK yet: it logs "<Name>:
// Initializing", counts the request and ends as the service object's `standIn.outcome` says: with
// success or failure at once, or (empty) not until FinishStartup is called. A service with no object
// in the scene starts with success.
//
// A service whose status is one per run derives from StaticServiceStandIn<Service>, one whose status
// is its object's from InstanceServiceStandIn; either names itself in `kServiceName`.

#include "engine/core/action.h"
#include "sdk/Patterns/InitializationStatus.h"
#include "sdk/Patterns/SdkRunStatic.h"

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

template <typename Service,
    InitializationStatus::Callbacks kCallbacks = InitializationStatus::Callbacks::EmptiedAfterInvoke>
class StaticServiceStandIn {
public:
    static std::optional<bool> IsInitialized()
    {
        const InitializationStatus* status = Store::Find();
        return status != nullptr ? status->value() : std::nullopt;
    }
    static engine::Event<>& OnInitialized() { return Store::Get().event(); }
    static void Initialize(engine::Action<> onInitialized = nullptr)
    {
        InitializationStatus& status = Store::Get();
        if (status.Begin(std::move(onInitialized))) {
            Service* instance = Service::Instance();
            ServiceStandIn::RunStartup(
                Service::kServiceName, status, instance != nullptr ? &instance->standIn : nullptr);
        }
    }
    // Ends a start-up the stand-in keeps waiting.
    static void FinishStartup(bool succeeded) { Store::Get().Finish(succeeded); }

private:
    struct Status : InitializationStatus {
        Status()
            : InitializationStatus(kCallbacks)
        {
        }
    };
    using Store = SdkRunStatic<Service, Status>;
};

template <typename Service>
class InstanceServiceStandIn {
public:
    std::optional<bool> IsInitialized() const { return status_.value(); }
    engine::Event<>& OnInitialized() { return status_.event(); }
    void Initialize(engine::Action<> onInitialized = nullptr)
    {
        if (status_.Begin(std::move(onInitialized))) {
            ServiceStandIn::RunStartup(Service::kServiceName, status_, &standIn);
        }
    }
    void FinishStartup(bool succeeded) { status_.Finish(succeeded); }

    ServiceStandIn standIn;

private:
    InitializationStatus status_;
};
