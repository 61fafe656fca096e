/*
 * Static functions over a single ApplicationState, which State() fetches on each call. Quit and
 * SetRunInBackground only record a value, while the Notify functions pass changes on to
 * behaviours, event subscribers or both. Reachability and URL opening go to a hook when one is set
 * and to a built-in fallback otherwise.
 */
#include "engine/core/application.h"

#include "engine/core/ascii.h"
#include "engine/core/exception.h"
#include "engine/core/log.h"

#include <cstdlib>
#include <cstring>

#ifndef LANESPLIT_VERSION
#define LANESPLIT_VERSION "0.0.0"
#endif

namespace engine {

bool IsOpenableUrl(std::string_view url)
{
    size_t rest = 0;
    if (StartsWithIgnoringAsciiCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithIgnoringAsciiCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') {
        return false; // no host
    }
    for (char c : url) {
        // Where char is signed, UTF-8 bytes would be negative and fail the test below; unsigned,
        // they pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

namespace {

ApplicationState& State()
{
    if (ApplicationState* state = GetOrAddSubsystem<ApplicationState>()) {
        return *state;
    }
    throw InvalidOperationException("the application state needs a Runtime");
}

} // namespace

std::string Application::version()
{
    return LANESPLIT_VERSION;
}

bool Application::offline()
{
    // Either source is enough. The variable counts only when it is exactly "1", and it is still
    // read without a Runtime.
    if (Runtime* runtime = Runtime::current(); runtime != nullptr && runtime->options().offline) {
        return true;
    }
    const char* value = std::getenv("LANESPLIT_OFFLINE");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

void Application::Quit(int32_t exitCode)
{
    ApplicationState& state = State();
    state.quitRequested = true;
    // A later call replaces the exit code of an earlier one.
    state.exitCode = exitCode;
}

bool Application::quitRequested()
{
    return State().quitRequested;
}

bool Application::isFocused()
{
    return State().focused;
}

bool Application::runInBackground()
{
    return State().runInBackground;
}

void Application::SetRunInBackground(bool run)
{
    State().runInBackground = run;
}

NetworkReachability Application::internetReachability()
{
    ApplicationState& state = State();
    if (state.reachability) {
        // The hook's answer stands alone; offline() is not consulted.
        return state.reachability();
    }
    return offline() ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Application::OpenURL(std::string_view url)
{
    if (!IsOpenableUrl(url)) {
        Debug::LogWarning(
            "OpenURL: only http and https addresses are opened, not '" + std::string(url) + "'");
        return;
    }
    ApplicationState& state = State();
    if (state.urlOpener) {
        state.urlOpener(url);
    } else {
        state.openedUrls.emplace_back(url);
    }
}

Event<bool>& Application::focusChanged()
{
    return State().focusChanged;
}

Event<>& Application::lowMemory()
{
    return State().lowMemory;
}

void Application::NotifyFocus(bool focused)
{
    ApplicationState& state = State();
    // Repeats are dropped. Focus starts out true, so a first NotifyFocus(true) does nothing.
    if (state.focused == focused) {
        return;
    }
    // Set before the callbacks, so isFocused() already gives the new value inside them; behaviours
    // hear of it before event subscribers.
    state.focused = focused;
    Runtime::current()->SendApplicationFocus(focused);
    state.focusChanged.Invoke(focused);
}

void Application::NotifyPause(bool paused)
{
    ApplicationState& state = State();
    if (state.paused == paused) {
        return;
    }
    state.paused = paused;
    Runtime::current()->SendApplicationPause(paused);
}

void Application::NotifyLowMemory()
{
    State().lowMemory.Invoke();
}

void Application::NotifyQuitting()
{
    ApplicationState& state = State();
    if (state.quitSent) {
        return;
    }
    // Set before anything is called, so a handler that calls NotifyQuitting again returns at once.
    state.quitSent = true;
    state.quitting.Invoke();
    Runtime::current()->SendApplicationQuit();
}

} // namespace engine
