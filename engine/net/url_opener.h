#pragma once
// Opening web pages in the desktop's browser.

#include "engine/core/application.h"

#include <string_view>
#include <sys/types.h>

namespace engine::net {

// The application's own check (engine/core/application.h), so both ways of opening agree.
using engine::IsOpenableUrl;

// Starts `xdg-open url` (an argument vector, no shell) and returns its process id, or -1 when it
// could not be started. The caller reaps the child.
pid_t LaunchBrowser(std::string_view url);

} // namespace engine::net
