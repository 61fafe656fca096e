/*
 * Turns the machine's interface addresses into one reachability value. ListInterfaceAddresses
 * copies what getifaddrs reports into plain records, and ClassifyInterfaces judges such records
 * without touching the system, so it can be given made-up lists.
 */
#include "engine/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <string_view>

namespace engine::net {

namespace {

bool IsCarrierInterface(std::string_view name)
{
    constexpr std::array<std::string_view, 4> prefixes = {"wwan", "wwp", "rmnet", "ccmni"};
    for (std::string_view prefix : prefixes) {
        if (name.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

} // namespace

NetworkReachability ClassifyInterfaces(std::span<const InterfaceAddress> addresses)
{
    bool carrier = false;
    for (const InterfaceAddress& address : addresses) {
        // One address can rule itself out but not its interface: a link-local entry is skipped
        // while a routable one of the same name still counts.
        if (!address.up || !address.running || address.loopback || address.linkLocal) {
            continue;
        }
        if (!IsCarrierInterface(address.name)) {
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        }
        // Only remembered, since a later local network entry still wins: wwan0 then eth0 gives
        // local network, wwan0 alone gives carrier data.
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

std::vector<InterfaceAddress> ListInterfaceAddresses()
{
    std::vector<InterfaceAddress> out;
    ifaddrs* list = nullptr;
    // A failure yields an empty list, which classifies as not reachable.
    if (::getifaddrs(&list) != 0) {
        return out;
    }
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // The system may list an interface that has no address.
        if (entry->ifa_addr == nullptr || entry->ifa_name == nullptr) {
            continue;
        }
        InterfaceAddress address;
        if (entry->ifa_addr->sa_family == AF_INET) {
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            address.linkLocal = (ntohl(v4->sin_addr.s_addr) >> 16) == 0xA9FE;
        } else if (entry->ifa_addr->sa_family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            address.linkLocal = IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr);
        } else {
            continue;
        }
        address.name = entry->ifa_name;
        address.up = (entry->ifa_flags & IFF_UP) != 0;
        address.running = (entry->ifa_flags & IFF_RUNNING) != 0;
        address.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        out.push_back(std::move(address));
    }
    ::freeifaddrs(list);
    return out;
}

} // namespace engine::net
