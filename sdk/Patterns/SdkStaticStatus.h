#pragma once
// The start-up status of a service whose status is one per run (static in the service's class):
// held by the current Runtime, so every run starts with it empty. `Service` tells the services
// apart; `kCallbacks` says whether OnInitialized is emptied after each completion.
//
//     class RemoteConfigManager {
//         using Status = SdkStaticStatus<RemoteConfigManager, InitializationStatus::Callbacks::Kept>;
//     public:
//         static std::optional<bool> IsInitialized() { return Status::IsInitialized(); }
//     };

#include "sdk/Patterns/InitializationStatus.h"
#include "sdk/Patterns/SdkRunStatic.h"

#include <optional>

template <typename Service,
    InitializationStatus::Callbacks kCallbacks = InitializationStatus::Callbacks::EmptiedAfterInvoke>
class SdkStaticStatus {
public:
    // Any thread: empty without a Runtime or before the status was first used.
    static std::optional<bool> IsInitialized()
    {
        const InitializationStatus* status = Store::Find();
        return status != nullptr ? status->value() : std::nullopt;
    }
    // Main thread: the status, made when missing. A start-up that ends on another thread takes
    // this reference on the main thread and only calls Set there.
    static InitializationStatus& Get() { return Store::Get(); }
    static engine::Event<>& OnInitialized() { return Get().event(); }

private:
    struct Status : InitializationStatus {
        Status()
            : InitializationStatus(kCallbacks)
        {
        }
    };
    using Store = SdkRunStatic<Service, Status>;
};
