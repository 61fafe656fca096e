/*
 * Prepares curl handles for http and https and enforces the offline switch on them. Prepare checks
 * the URL first and refuses host names that are not loopback; the two callbacks it installs then
 * check again when curl resolves a name or opens a socket. All of them share the caller's
 * SocketGuard, which carries the offline flag in and the reason for a refusal out. FailureText
 * turns curl's result and that reason into a message once the transfer has ended. The guard must
 * stay at the same address for as long as the handle is in use.
 */
#include "engine/net/transfer.h"

#include "engine/core/ascii.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <memory>

namespace engine::net::detail {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};
using CurlText = std::unique_ptr<char, CurlTextDeleter>;

// The address of an IPv4 or IPv6 literal host (curl gives IPv6 hosts in brackets), with port 0.
bool ParseLiteral(std::string_view host, sockaddr_in6& storage)
{
    // The storage is large enough for either family, and clearing it also leaves the port at 0.
    std::memset(&storage, 0, sizeof(storage));
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        std::string inner(host.substr(1, host.size() - 2));
        // inet_pton does not accept a zone, so it is cut off: "fe80::1%25eth0" is read as
        // "fe80::1".
        if (const size_t zone = inner.find('%'); zone != std::string::npos) {
            inner.resize(zone);
        }
        storage.sin6_family = AF_INET6;
        return ::inet_pton(AF_INET6, inner.c_str(), &storage.sin6_addr) == 1;
    }
    // The family is set even if parsing then fails, so callers have to check the result before
    // they use the storage.
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    v4->sin_family = AF_INET;
    const std::string text(host);
    return ::inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1;
}

std::string AddressText(const sockaddr* address)
{
    char text[INET6_ADDRSTRLEN] = {};
    unsigned port = 0;
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof(text));
        port = ntohs(v4->sin_port);
    } else if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof(text));
        port = ntohs(v6->sin6_port);
    } else {
        return "an address of family " + std::to_string(address->sa_family);
    }
    return std::string(text) + " port " + std::to_string(port);
}

// Called by curl before it opens each socket: the one place where an address is known for sure.
curl_socket_t OpenSocket(void* data, curlsocktype /*purpose*/, curl_sockaddr* address)
{
    auto* guard = static_cast<SocketGuard*>(data);
    if (guard->offline && !IsLoopbackAddress(&address->addr, address->addrlen)) {
        guard->refusal = "Offline: the connection to " + AddressText(&address->addr)
            + " was refused; only loopback addresses may be reached";
        // Makes curl treat this address as failed; the reason stays in the guard for FailureText.
        return CURL_SOCKET_BAD;
    }
    // Close-on-exec keeps programs started by this process from inheriting the connection.
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// Called by curl before it looks a name up (also for address literals, which need nobody).
int StartResolving(void* /*resolver*/, void* /*reserved*/, void* data)
{
    auto* guard = static_cast<SocketGuard*>(data);
    if (guard->offline && !guard->mayResolve) {
        guard->refusal = "Offline: '" + guard->host + "' was not looked up; names are not resolved offline";
        // A nonzero result makes curl give up the lookup. Pinned loopback names are answered from
        // curl's cache and need no lookup.
        return 1;
    }
    return 0;
}

// The loopback addresses as the fixed answer for `host` on `port`, under its name with the final
// dot and without (curl looks up the one it keeps).
std::shared_ptr<void> PinToLoopback(std::string_view host, std::string_view port)
{
    std::string bare(host);
    if (!bare.empty() && bare.back() == '.') {
        bare.pop_back();
    }
    curl_slist* list = nullptr;
    for (const std::string& name : {bare, bare + "."}) {
        const std::string entry = name + ":" + std::string(port) + ":127.0.0.1,[::1]";
        list = curl_slist_append(list, entry.c_str());
    }
    // Curl does not copy this list, so its owner has to keep it until the transfer is over; the
    // deleter frees all entries.
    return std::shared_ptr<void>(
        list, [](void* pinned) { curl_slist_free_all(static_cast<curl_slist*>(pinned)); });
}

} // namespace

bool IsLoopbackAddress(const void* address, unsigned length)
{
    const auto* generic = static_cast<const sockaddr*>(address);
    if (generic->sa_family == AF_INET && length >= sizeof(sockaddr_in)) {
        const auto* v4 = static_cast<const sockaddr_in*>(address);
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (generic->sa_family == AF_INET6 && length >= sizeof(sockaddr_in6)) {
        const auto* v6 = static_cast<const sockaddr_in6*>(address);
        const in6_addr& a = v6->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&a)) {
            return true;
        }
        return IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127;
    }
    return false;
}

bool IsLoopbackName(std::string_view host)
{
    constexpr std::string_view localhost = "localhost";
    constexpr std::string_view suffix = ".localhost";
    if (!host.empty() && host.back() == '.') {
        host.remove_suffix(1);
    }
    // The suffix includes its dot, so "app.localhost" matches but "notlocalhost" does not. The
    // size test rejects a bare ".localhost".
    return EqualsIgnoringAsciiCase(host, localhost)
        || (host.size() > suffix.size()
            && EqualsIgnoringAsciiCase(host.substr(host.size() - suffix.size()), suffix));
}

// Ping puts the host straight into a URL, so characters that would change its meaning, such as
// "/", "@" or a space, must fail here. IPv4 addresses need no case of their own, as their digits
// and dots pass the label rules.
bool IsHostNameOrAddress(std::string_view host)
{
    if (!host.empty() && (host.front() == '[' || host.find(':') != std::string_view::npos)) {
        // An IPv6 address; a zone ("%eth0") would read as an escape in the URL.
        const std::string bracketed = host.front() == '[' ? std::string(host) : "[" + std::string(host) + "]";
        sockaddr_in6 literal{};
        // ParseLiteral would drop a zone silently, hence the separate test for "%".
        return host.find('%') == std::string_view::npos && ParseLiteral(bracketed, literal);
    }
    if (!host.empty() && host.back() == '.') {
        host.remove_suffix(1);
    }
    if (host.empty() || host.size() > 253) {
        return false;
    }
    size_t label = 0;
    // Runs one step past the end so that the last label is checked too. In "a.bc" the labels end
    // at 1 and 4, with lengths 1 and 2.
    for (size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            const size_t length = i - label;
            // The zero length test has to come first: it stops "a..b" and keeps the two index
            // expressions within the text.
            if (length == 0 || length > 63 || host[label] == '-' || host[i - 1] == '-') {
                return false;
            }
            label = i + 1;
            continue;
        }
        const char c = host[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) {
            return false;
        }
    }
    return true;
}

// Returns an empty string on success, otherwise the reason for refusing. The caller sets
// guard.offline beforehand, since the checks and the choice of proxy depend on it.
std::string Prepare(void* handle, const std::string& url, SocketGuard& guard, PrepareOptions options)
{
    CURL* easy = static_cast<CURL*>(handle);
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return "Malformed URL '" + url + "'";
    }
    char* rawScheme = nullptr;
    char* rawHost = nullptr;
    // Each text curl returns is owned by the caller, so it goes into a CurlText at once and is
    // freed on every return path.
    curl_url_get(parsed.get(), CURLUPART_SCHEME, &rawScheme, 0);
    CurlText scheme(rawScheme);
    curl_url_get(parsed.get(), CURLUPART_HOST, &rawHost, 0);
    CurlText host(rawHost);
    if (!scheme || (std::strcmp(scheme.get(), "http") != 0 && std::strcmp(scheme.get(), "https") != 0)) {
        return "Unsupported protocol in '" + url + "': only http and https are used";
    }
    const std::string_view hostText = host ? std::string_view(host.get()) : std::string_view();
    sockaddr_in6 literal{};
    const bool isLiteral = ParseLiteral(hostText, literal);
    const bool loopbackName = IsLoopbackName(hostText);
    const bool loopbackHost = loopbackName || (isLiteral && IsLoopbackAddress(&literal, sizeof(literal)));
    // An address literal passes even when it is not loopback; OpenSocket refuses it later, naming
    // address and port.
    if (guard.offline && !loopbackHost && !isLiteral) {
        return "Offline: '" + std::string(hostText)
            + "' is not a loopback host; connections beyond this machine are refused";
    }
    guard.host = hostText;
    // Curl announces a lookup for literals too, and StartResolving must let those through offline.
    guard.mayResolve = isLiteral;
    if (guard.offline && loopbackName) {
        char* rawPort = nullptr;
        curl_url_get(parsed.get(), CURLUPART_PORT, &rawPort, CURLU_DEFAULT_PORT);
        const CurlText port(rawPort);
        if (!port) {
            return "Malformed URL '" + url + "'";
        }
        // Pinning keeps the name from reaching the system's resolver, which could ask a server or
        // answer with another address.
        guard.pinnedNames = PinToLoopback(hostText, port.get());
        curl_easy_setopt(easy, CURLOPT_RESOLVE, static_cast<curl_slist*>(guard.pinnedNames.get()));
    }

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &OpenSocket);
    // Curl stores this pointer, not a copy of the guard.
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &guard);
    curl_easy_setopt(easy, CURLOPT_RESOLVER_START_FUNCTION, &StartResolving);
    curl_easy_setopt(easy, CURLOPT_RESOLVER_START_DATA, &guard);
    // Through a proxy the socket would lead to the proxy, so the address check and a ping's time
    // would concern the wrong machine.
    if (options.direct || guard.offline || loopbackHost) {
        // An empty proxy turns off the proxies named by the environment.
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    }
    return {};
}

std::string FailureText(int code, const char* errorBuffer, const SocketGuard& guard)
{
    // The guard's reason is used just for the codes a refusal leads to; an unrelated failure, such
    // as a time-out after another address was tried, keeps curl's own text.
    if (!guard.refusal.empty() && (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST)) {
        return guard.refusal;
    }
    if (errorBuffer != nullptr && errorBuffer[0] != '\0') {
        return errorBuffer;
    }
    // Curl may leave the buffer empty, so its general text for the code is the last resort.
    return curl_easy_strerror(static_cast<CURLcode>(code));
}

} // namespace engine::net::detail
