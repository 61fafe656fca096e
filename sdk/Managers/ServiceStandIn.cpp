/*
 * Logs a start-up, counts it on the given object and finishes the status before returning, unless
 * that object's outcome is empty, in which case the status is left as it was for a later Finish.
 */
#include "sdk/Managers/ServiceStandIn.h"

#include "sdk/Utilities/SdkLogger.h"

#include <string>

void ServiceStandIn::RunStartup(std::string_view name, InitializationStatus& status, ServiceStandIn* standIn)
{
    SdkLogger::Log(std::string(name) + ": Initializing");
    std::optional<bool> outcome = true;
    if (standIn != nullptr) {
        ++standIn->startupRequests;
        outcome = standIn->outcome;
    }
    if (outcome) {
        status.Finish(*outcome);
    }
}
