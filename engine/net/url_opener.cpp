#include "engine/net/url_opener.h"

#include <spawn.h>

#include <string>

extern char** environ;

namespace engine::net {

namespace {

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsOpenableUrl(std::string_view url)
{
    size_t rest = 0;
    if (StartsWithIgnoringCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithIgnoringCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') {
        return false; // no host
    }
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

pid_t LaunchBrowser(std::string_view url)
{
    std::string program = "xdg-open";
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = -1;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return -1;
    }
    return child;
}

} // namespace engine::net
