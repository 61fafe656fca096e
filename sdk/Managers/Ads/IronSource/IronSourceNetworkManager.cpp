/*
 * Ends the start-up at once with a false status, then runs a non-empty callback itself.
 */
#include "sdk/Managers/Ads/IronSource/IronSourceNetworkManager.h"

#include <utility>

void IronSourceNetworkManager::Initialize(engine::Action<> onInitialized)
{
    AbstractNetworkManager::Initialize(onInitialized);
    SetInitializedStatus(false);
    if (onInitialized) {
        onInitialized.Invoke();
    }
}
