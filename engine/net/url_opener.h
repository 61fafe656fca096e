#pragma once
// Opening web pages in the desktop's browser.

#include <string_view>
#include <sys/types.h>

namespace engine::net {

// An absolute http or https address (scheme in any case, "//" and a host), without white space
// or control characters. Everything else ("file:", "javascript:", "mailto:"...) is refused.
bool IsOpenableUrl(std::string_view url);

// Starts `xdg-open url` (an argument vector, no shell) and returns its process id, or -1 when it
// could not be started. The caller reaps the child.
pid_t LaunchBrowser(std::string_view url);

} // namespace engine::net
