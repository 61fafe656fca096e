/*
 * Answers yes to both questions when no service object is registered, otherwise reads that
 * object's fields; a request only raises a counter.
 */
#include "sdk/Managers/AppTrackingManager.h"

bool AppTrackingManager::IsRequestAuthorized()
{
    const AppTrackingManager* instance = Instance();
    return instance == nullptr || instance->isRequestAuthorized;
}

bool AppTrackingManager::IsAttAccepted()
{
    const AppTrackingManager* instance = Instance();
    return instance == nullptr || instance->isAttAccepted;
}

void AppTrackingManager::RequestAuthorization()
{
    ++authorizationRequests;
}
