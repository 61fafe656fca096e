#pragma once
// The application as the game sees it: version and name, quitting, focus and pause, low memory,
// network reachability and opening web pages.

#include "engine/core/action.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The Runtime-owned state behind `Application`.
class ApplicationState : public Subsystem {
public:
    bool quitRequested = false;
    bool quitSent = false;
    int32_t exitCode = 0;
    bool focused = true;
    bool paused = false;
    bool runInBackground = false;
    // Replaced by the network layer; until then reachability follows the offline switch.
    std::function<NetworkReachability()> reachability;
    // Replaced by the platform's URL opener; until then opened URLs are recorded.
    std::function<void(std::string_view)> urlOpener;
    std::vector<std::string> openedUrls;

    Event<bool> focusChanged;
    Event<> lowMemory;
    Event<> quitting;
};

// An absolute http or https address (scheme in any letter case, "//" and a host), without white
// space or control characters. Everything else ("file:", "javascript:", "mailto:"...) is refused.
bool IsOpenableUrl(std::string_view url);

struct Application {
    // The game's version, from the build ("0.1.0").
    static std::string version();
    static std::string productName() { return "lanesplit"; }
    static std::string identifier() { return "lanesplit"; }
    static bool isPlaying() { return true; }
    static bool isEditor() { return false; }
    // True with --offline or LANESPLIT_OFFLINE=1: nothing leaves this machine.
    static bool offline();

    // Asks the main loop to end after this frame; OnApplicationQuit reaches every active
    // behaviour when it does.
    static void Quit(int32_t exitCode = 0);
    static bool quitRequested();
    static bool isFocused();
    static bool runInBackground();
    static void SetRunInBackground(bool run);

    static NetworkReachability internetReachability();
    // Opens the addresses IsOpenableUrl takes; anything else is refused with a log line.
    static void OpenURL(std::string_view url);

    static Event<bool>& focusChanged();
    static Event<>& lowMemory();

    // From the window and from tests: focus and pause changes reach the behaviours
    // (OnApplicationFocus, OnApplicationPause) and the events; low memory raises its event.
    static void NotifyFocus(bool focused);
    static void NotifyPause(bool paused);
    static void NotifyLowMemory();
    // Sends OnApplicationQuit to every active behaviour once.
    static void NotifyQuitting();
};

} // namespace engine
