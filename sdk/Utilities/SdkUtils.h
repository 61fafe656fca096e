#pragma once
// Network reachability as the platform reports it. Neither call tests that a server answers.

#include <string_view>

class SdkUtils {
public:
    // A network connection of any kind.
    static bool IsNetworkReachable();
    // "Wifi" (a local network), "Carrier" (mobile data) or "NotConnect".
    static std::string_view GetInternetString();
};
