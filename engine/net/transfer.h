#pragma once
// Internal to engine/net: the set-up that HTTP requests and pings share on top of libcurl. Handles
// are CURL* kept as void*, so this header stays free of curl's.

#include <memory>
#include <string>
#include <string_view>

namespace engine::net::detail {

// Watches the name lookups and sockets of one transfer. With `offline` set, only loopback
// addresses may be connected to and no name is looked up; a refusal is described in `refusal`.
struct SocketGuard {
    bool offline = false;
    // Set by Prepare for the host it checked: an address literal, which curl "resolves" without
    // asking anyone. Offline every other lookup is stopped before it starts.
    bool mayResolve = true;
    std::string host;
    std::string refusal;
    // The fixed answers for loopback names (a curl_slist), kept while the transfer lives.
    std::shared_ptr<void> pinnedNames;
};

struct PrepareOptions {
    // No proxy, even when the environment names one (pings measure the direct route).
    bool direct = false;
};

// Sets on `easy` what every transfer has: the URL, http and https only (redirects included), TLS
// peer and host verification, no signals, the socket guard, and no proxy for loopback hosts (none
// at all offline). Offline, a loopback name is answered with the loopback addresses at once, and
// any other lookup is stopped. Returns an error text when the transfer must not start: a URL that
// does not parse or is not http(s), or, offline, a host that is neither a loopback name nor an
// address literal (refused before any name lookup leaves the machine). Empty when it may start.
std::string Prepare(void* easy, const std::string& url, SocketGuard& guard, PrepareOptions options = {});

// The text of a failed transfer: the refusal of the guard when that is why it failed, else
// curl's message for it.
std::string FailureText(int code, const char* errorBuffer, const SocketGuard& guard);

// True for addresses of this machine's loopback: 127.0.0.0/8, ::1 and ::ffff:127.0.0.0/104.
bool IsLoopbackAddress(const void* sockaddr, unsigned length);

// True for "localhost" and names under ".localhost", with or without the final dot.
bool IsLoopbackName(std::string_view host);

// True for a host that can stand in a URL as it is: an IPv4 address, an IPv6 address (with or
// without brackets), or a name of letters, digits and inner hyphens in dot-separated labels of up
// to 63 characters (253 in all, a final dot allowed). Anything that would add a user, a port, a
// path, a query or a fragment to the URL is refused.
bool IsHostNameOrAddress(std::string_view host);

} // namespace engine::net::detail
