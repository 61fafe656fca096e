#include "engine/net/network.h"

#include "engine/core/exception.h"
#include "engine/core/log.h"
#include "engine/net/reachability.h"
#include "engine/net/url_opener.h"

#include <curl/curl.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

namespace {

bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

} // namespace

struct Network::Impl {
    struct Active {
        CURL* handle = nullptr;
        std::shared_ptr<void> owner;
        std::function<void(int)> done;
    };

    CURLM* multi = nullptr;
    std::vector<Active> active;
    std::vector<pid_t> children;
};

Network::Network()
    : impl_(std::make_unique<Impl>())
{
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr) {
        throw InvalidOperationException("the network layer needs a Runtime");
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl_->multi = curl_multi_init();
    impl_->active.reserve(16);
    hook_ = runtime->AddFrameHook(FrameOrder::network, [this] { Poll(); });

    // The application state goes through whichever network layer the current Runtime has.
    ApplicationState& state = *runtime->GetOrAddSubsystem<ApplicationState>();
    state.reachability = [] {
        if (Network* network = FindSubsystem<Network>()) {
            return network->reachability();
        }
        return Application::offline() ? NetworkReachability::NotReachable
                                      : NetworkReachability::ReachableViaLocalAreaNetwork;
    };
    state.urlOpener = [](std::string_view url) {
        if (Network* network = FindSubsystem<Network>()) {
            network->OpenURL(url);
        } else {
            GetOrAddSubsystem<ApplicationState>()->openedUrls.emplace_back(url);
        }
    };
}

Network::~Network()
{
    Shutdown();
    if (impl_->multi != nullptr) {
        curl_multi_cleanup(impl_->multi);
        impl_->multi = nullptr;
    }
    curl_global_cleanup();
    if (Runtime* runtime = Runtime::current()) {
        runtime->RemoveFrameHook(hook_);
    }
}

void Network::Shutdown()
{
    // Transfers still in flight are dropped without completing: nothing waits for them any more.
    std::vector<Impl::Active> dropped = std::move(impl_->active);
    impl_->active.clear();
    for (Impl::Active& entry : dropped) {
        curl_multi_remove_handle(impl_->multi, entry.handle);
        if (entry.done) {
            entry.done(-1);
        }
    }
    dropped.clear();
    ReapChildren();
}

NetworkReachability Network::reachability() const
{
    if (simulated_) {
        return *simulated_;
    }
    if (Application::offline()) {
        return NetworkReachability::NotReachable;
    }
    const std::vector<InterfaceAddress> addresses = ListInterfaceAddresses();
    return ClassifyInterfaces(addresses);
}

void Network::SetSimulatedReachability(std::optional<NetworkReachability> reachability)
{
    simulated_ = reachability;
}

bool Network::headless() const
{
    return headless_ || Application::offline() || !HasDisplay();
}

bool Network::OpenURL(std::string_view url)
{
    if (!IsOpenableUrl(url)) {
        Debug::LogWarning(
            "OpenURL: only http and https addresses are opened, not '" + std::string(url) + "'");
        return false;
    }
    if (headless()) {
        GetOrAddSubsystem<ApplicationState>()->openedUrls.emplace_back(url);
        return true;
    }
    const pid_t child = LaunchBrowser(url);
    if (child < 0) {
        Debug::LogWarning("OpenURL: cannot start xdg-open for '" + std::string(url) + "'");
        return false;
    }
    impl_->children.push_back(child);
    return true;
}

size_t Network::activeTransfers() const
{
    return impl_->active.size();
}

void Network::Start(void* handle, std::shared_ptr<void> owner, std::function<void(int)> done)
{
    CURL* easy = static_cast<CURL*>(handle);
    const CURLMcode added = curl_multi_add_handle(impl_->multi, easy);
    if (added != CURLM_OK) {
        // Reported like any failed transfer, in the next completion step.
        Runtime::current()->Post([done = std::move(done), owner] { done(CURLE_FAILED_INIT); });
        return;
    }
    impl_->active.push_back({easy, std::move(owner), std::move(done)});
}

void Network::Cancel(void* handle)
{
    auto& active = impl_->active;
    const auto it = std::find_if(
        active.begin(), active.end(), [handle](const Impl::Active& entry) { return entry.handle == handle; });
    if (it == active.end()) {
        return;
    }
    curl_multi_remove_handle(impl_->multi, it->handle);
    Impl::Active entry = std::move(*it);
    active.erase(it);
}

void Network::Poll()
{
    if (!impl_->children.empty()) {
        ReapChildren();
    }
    if (impl_->active.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        CURL* easy = message->easy_handle;
        const int code = message->data.result;
        auto& active = impl_->active;
        const auto it = std::find_if(
            active.begin(), active.end(), [easy](const Impl::Active& entry) { return entry.handle == easy; });
        if (it == active.end()) {
            continue;
        }
        curl_multi_remove_handle(impl_->multi, easy);
        Impl::Active entry = std::move(*it);
        active.erase(it);
        // A failing completion handler must not keep the others from running.
        try {
            entry.done(code);
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
}

void Network::ReapChildren()
{
    auto& children = impl_->children;
    children.erase(std::remove_if(children.begin(), children.end(),
                       [](pid_t child) {
                           int status = 0;
                           return ::waitpid(child, &status, WNOHANG) != 0;
                       }),
        children.end());
}

} // namespace engine::net
