/*
 * Starts xdg-open without waiting for it; the child inherits this process's environment, and the
 * URL stays one argument whatever characters it holds.
 */
#include "engine/net/url_opener.h"

#include <spawn.h>

#include <string>

extern char** environ;

namespace engine::net {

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
