/*
 * Runs a small HTTP/1.1 server on the loopback address, with one thread that takes connections one
 * after another. Run accepts; Serve reads one request, records it, asks the handler for a Reply
 * and sends it, and Run closes the connection. Waits for input go through WaitReadable, which also
 * ends at the lifetime deadline or when the destructor writes to the wake pipe. The handler runs
 * on the server thread, and requests_ is shared with the test's thread under mutex_.
 */
#include "tests/support/loopback_http_server.h"

#include "engine/core/ascii.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace lanesplit::testing {

namespace {

// A header part without its blanks, and without the CR of a CR LF line end.
std::string_view Trim(std::string_view text)
{
    return engine::TrimEnd(engine::TrimStart(text, " \t"), " \t\r");
}

const char* Reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

sockaddr_in Loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

void SendAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a client that has hung up into a failed send instead of a SIGPIPE,
        // which by default ends the process. A send may take only part of the data: of 10 bytes
        // with 4 sent, 6 remain for the next pass.
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        data.remove_prefix(static_cast<size_t>(sent));
    }
}

} // namespace

Reply Reply::Status(int status, std::string body)
{
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

Reply Reply::Hang()
{
    Reply reply;
    reply.hang = true;
    return reply;
}

Reply Reply::Close()
{
    Reply reply;
    reply.close = true;
    return reply;
}

Reply& Reply::Header(std::string name, std::string value)
{
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

Reply& Reply::WithoutLength()
{
    contentLength = false;
    return *this;
}

// The first match wins, and nullopt tells a missing header from one with an empty value.
// Duplicates show only in HeaderCount.
std::optional<std::string> ReceivedRequest::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (engine::EqualsIgnoringAsciiCase(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

size_t ReceivedRequest::HeaderCount(std::string_view name) const
{
    size_t count = 0;
    for (const auto& entry : headers) {
        count += engine::EqualsIgnoringAsciiCase(entry.first, name) ? 1 : 0;
    }
    return count;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler, int maxRequests, std::chrono::milliseconds lifetime)
    : handler_(std::move(handler))
    , maxRequests_(maxRequests)
    , deadline_(std::chrono::steady_clock::now() + lifetime)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the kernel pick a free port, and getsockname reads the choice back into address.
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof(address);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(listener_, 8) != 0
        || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || ::pipe2(wake_, O_CLOEXEC) != 0) {
        throw std::runtime_error("LoopbackHttpServer: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    stopping_ = true;
    const char byte = 0;
    // The byte is never read, so the pipe stays readable and a later poll returns at once too. The
    // descriptors are closed only after the join, because the thread may still be using them.
    [[maybe_unused]] const ssize_t written = ::write(wake_[1], &byte, 1);
    if (thread_.joinable()) {
        thread_.join();
    }
    for (int fd : {listener_, wake_[0], wake_[1]}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

std::string LoopbackHttpServer::Url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<ReceivedRequest> LoopbackHttpServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t LoopbackHttpServer::requestCount() const
{
    std::lock_guard lock(mutex_);
    return requests_.size();
}

// Binds without listening to have the kernel choose a port, then closes the socket, so nothing
// holds the port on return. A failure gives 0.
int LoopbackHttpServer::UnusedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof(address);
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return port;
}

bool LoopbackHttpServer::WaitReadable(int fd) const
{
    for (;;) {
        if (stopping_) {
            return false;
        }
        // The deadline covers the server's whole life, not one wait, so the time left is worked
        // out again on each pass, also after EINTR. Less than a millisecond rounds down to 0 and
        // ends the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline_ - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) {
            return false;
        }
        if (fds[1].revents != 0) {
            return false;
        }
        if (fds[0].revents != 0) {
            return true;
        }
    }
}

void LoopbackHttpServer::Run()
{
    for (int served = 0; served < maxRequests_;) {
        if (!WaitReadable(listener_)) {
            return;
        }
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        Serve(connection);
        ::close(connection);
        // Counts a connection even if it closed before sending a full request, but not a failed
        // accept. After the last one the thread ends, while the listener stays open until the
        // destructor.
        ++served;
    }
}

void LoopbackHttpServer::Serve(int connection)
{
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    // Searches again after each recv, because the blank line may be split between two reads.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (!WaitReadable(connection)) {
            return;
        }
        const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            return;
        }
        data.append(buffer, static_cast<size_t>(got));
    }

    ReceivedRequest request;
    std::string_view head(data.data(), headerEnd);
    const size_t firstLineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, firstLineEnd);
    const size_t space1 = requestLine.find(' ');
    const size_t space2 = requestLine.find(' ', space1 + 1);
    request.method = std::string(requestLine.substr(0, space1));
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from
    // index 4.
    request.target = std::string(requestLine.substr(space1 + 1, space2 - space1 - 1));
    size_t contentLength = 0;
    for (size_t pos = firstLineEnd; pos != std::string_view::npos && pos < head.size();) {
        // pos stands on the CR LF before the line, hence the 2. No CR LF follows the last header,
        // since head stops before the blank line: end is then npos, the line runs to the end of
        // head and the loop stops.
        const size_t begin = pos + 2;
        const size_t end = head.find("\r\n", begin);
        const std::string_view line = head.substr(begin, end == std::string_view::npos ? end : end - begin);
        pos = end;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        std::string name(Trim(line.substr(0, colon)));
        std::string value(Trim(line.substr(colon + 1)));
        if (engine::EqualsIgnoringAsciiCase(name, "Content-Length")) {
            contentLength = static_cast<size_t>(std::strtoull(value.c_str(), nullptr, 10));
        }
        request.headers.emplace_back(std::move(name), std::move(value));
    }
    // Body bytes may have arrived with the headers; the 4 skips CR LF CR LF. Without a
    // Content-Length the loop below reads nothing more.
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < contentLength) {
        if (!WaitReadable(connection)) {
            return;
        }
        const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            return;
        }
        request.body.append(buffer, static_cast<size_t>(got));
    }

    {
        // Recorded before the handler is called, so the handler already finds this request in
        // requestCount(). The lock is released first, because that call takes it again.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    const Reply reply = handler_(request);
    if (reply.close) {
        return;
    }
    if (reply.hang) {
        // Holds the connection, and with it the only server thread, until the client leaves, the
        // server stops or the deadline passes.
        while (WaitReadable(connection)) {
            if (::recv(connection, buffer, sizeof(buffer), 0) <= 0) {
                return; // the client gave up
            }
        }
        return;
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers) {
        out += name + ": " + value + "\r\n";
    }
    const bool bodyAllowed = reply.status != 204 && reply.status != 304 && request.method != "HEAD";
    // HEAD and 304 replies still state the length of the body they leave out; 204 states none.
    // After WithoutLength() only the closing of the connection marks the end of the body.
    if (reply.contentLength && reply.status != 204) {
        out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    }
    out += "Connection: close\r\n\r\n";
    if (bodyAllowed) {
        out += reply.body;
    }
    SendAll(connection, out);
}

} // namespace lanesplit::testing
