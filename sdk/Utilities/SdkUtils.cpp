/*
 * Both calls ask the engine afresh and keep no state, so two calls in a row can disagree when the
 * connection changes between them.
 */
#include "sdk/Utilities/SdkUtils.h"

#include "engine/core/application.h"

bool SdkUtils::IsNetworkReachable()
{
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

std::string_view SdkUtils::GetInternetString()
{
    switch (engine::Application::internetReachability()) {
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
        return "Wifi";
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
        return "Carrier";
    default:
        return "NotConnect";
    }
}
