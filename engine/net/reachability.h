#pragma once
// Reachability from the machine's network interfaces.

#include "engine/core/application.h"

#include <span>
#include <string>
#include <vector>

namespace engine::net {

// One address of one interface, as the system lists it.
struct InterfaceAddress {
    std::string name;
    bool up = false;
    bool running = false; // carrier present
    bool loopback = false;
    bool linkLocal = false; // 169.254.0.0/16 or fe80::/10: no route beyond the link
};

// A running interface other than loopback with a routable address counts: a mobile broadband one
// (wwan*, wwp*, rmnet*, ccmni*) as carrier data, any other as a local network, which wins when
// both exist. None gives "not reachable".
NetworkReachability ClassifyInterfaces(std::span<const InterfaceAddress> addresses);

// The IPv4 and IPv6 addresses of this machine's interfaces.
std::vector<InterfaceAddress> ListInterfaceAddresses();

} // namespace engine::net
