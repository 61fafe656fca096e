#pragma once
// The tracking-authorisation request of platforms that have one. This platform has none: the
// request asks nothing and both answers are yes. The two answers are fields of the service object
// so that a platform with a request can be played (tests set them); without the object both are
// yes.

#include "sdk/Patterns/SdkSingleton.h"

#include <cstdint>

class AppTrackingManager : public SdkSingleton<AppTrackingManager> {
public:
    static bool IsRequestAuthorized();
    static bool IsAttAccepted();
    // Asks for the authorisation; on this platform nothing is asked.
    void RequestAuthorization();

    bool isRequestAuthorized = true;
    bool isAttAccepted = true;
    int32_t authorizationRequests = 0;
};
