#pragma once
// A network binding for tests that answers as an advertising network would: from a thread of its
// own (the stand-ins' callback thread), some time after each request, as its script says. Loads
// fill, fail or never answer; shows open and close (with or without the reward), fail, or stay on
// screen until the test closes them. A filled full-screen ad is ready until its unit's expiry.
//
// What the manager asked of the network is kept in `calls`, in order ("LoadNetworkInterstitial
// inter-id", "ShowNetworkRewarded reward-id", "DestroyAd inter-id").

#include "engine/core/action.h"
#include "engine/core/time.h"
#include "platform/common/callback_thread.h"
#include "sdk/Data/AdUnitConfig.h"
#include "sdk/Data/AdUnitTime.h"
#include "sdk/Managers/Ads/AbstractNetworkManager.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace lanesplit::testing {

class ScriptedNetworkManager : public AbstractNetworkManager {
public:
    struct Load {
        enum class Answer {
            Fill,
            Fail,
            Silent
        };
        Answer answer = Answer::Fill;
        // Seconds of real time after the request.
        double after = 0.0;
        int64_t latencyMs = 250;
        std::string error = "No fill";
    };
    struct Show {
        enum class Answer {
            // Opened, then closed after `closeAfter`.
            Close,
            // The network could not show it.
            Fail,
            // Opened, and on screen until CloseAd.
            Hold,
        };
        Answer answer = Answer::Close;
        double closeAfter = 0.0;
        // Rewarded: the reward is granted `rewardAfter` seconds after the show (none: never).
        std::optional<double> rewardAfter = 0.0;
        std::string error = "Ad not ready";
    };

    explicit ScriptedNetworkManager(std::vector<Mavik::Data::AdUnitConfig> configs, bool active = true)
        : configs_(std::move(configs))
        , active_(active)
    {
    }

    std::string_view NetworkName() const override { return "Scripted"; }
    bool IsActive() const override { return active_; }

    void InitializeAdUnit() override
    {
        AbstractNetworkManager::InitializeAdUnit();
        if (!IsActive()) {
            return;
        }
        for (const Mavik::Data::AdUnitConfig& config : configs_) {
            switch (config.Type) {
            case Mavik::Data::AdUnitType::OpenAd:
                _openAdList.push_back(std::make_unique<Unit<AbstractOpenAd>>(config, this));
                break;
            case Mavik::Data::AdUnitType::Interstitial:
                _interAdList.push_back(std::make_unique<Unit<AbstractInterstitial>>(config, this));
                break;
            case Mavik::Data::AdUnitType::Reward:
                _rewardAdList.push_back(std::make_unique<Unit<AbstractRewarded>>(config, this));
                break;
            default:
                break;
            }
        }
    }

    // Starts the network unless it already started; it answers `startupOutcome` on its thread
    // after `startupAfter` seconds (none: never).
    void Initialize(engine::Action<> onInitialized = nullptr) override
    {
        AbstractNetworkManager::Initialize(std::move(onInitialized));
        if (IsInitialized() == true) {
            return;
        }
        ++startups;
        if (startupOutcome) {
            Later(startupAfter, [this, outcome = *startupOutcome] { OnInitializeCompleted(outcome); });
        }
    }
    void OpenDebuggerMenu() override { Note("OpenDebuggerMenu"); }
    float GetAdaptiveBannerHeight(int32_t) override { return 50.0f; }

    // Per unit id: the answers to the next requests, oldest first; once they are used up, the
    // defaults below.
    std::map<std::string, std::deque<Load>, std::less<>> loads;
    std::map<std::string, std::deque<Show>, std::less<>> shows;
    Load defaultLoad;
    Show defaultShow;
    std::optional<bool> startupOutcome = true;
    double startupAfter = 0.0;
    int startups = 0;
    std::vector<std::string> calls;
    // When each call was made: seconds of game time and of real time.
    std::vector<float> callGameTimes;
    std::vector<float> callRealTimes;

    // The held full-screen ad of the unit is closed, on the network's thread.
    void CloseAd(std::string_view adUnitId)
    {
        if (auto* ad = GetOpenAdById(adUnitId)) {
            Later(0.0, [this, ad] { OnOpenAdClosed(ad); });
        } else if (auto* inter = GetInterstitialById(adUnitId)) {
            Later(0.0, [this, inter] { OnInterstitialClosed(inter); });
        } else if (auto* rewarded = GetRewardedById(adUnitId)) {
            Later(0.0, [this, rewarded] { OnRewardedClosed(rewarded); });
        }
    }
    // The network grants the reward of the rewarded unit's show, on its thread.
    void GrantReward(std::string_view adUnitId)
    {
        if (auto* rewarded = GetRewardedById(adUnitId)) {
            Later(0.0, [rewarded] { rewarded->IsCanClaimReward = true; });
        }
    }

protected:
    void LoadNetworkOpenAd(AbstractOpenAd* ad) override { LoadUnit(ad, "LoadNetworkOpenAd"); }
    void ShowNetworkOpenAd(AbstractOpenAd* ad) override { ShowUnit(ad, "ShowNetworkOpenAd"); }
    void LoadNetworkBanner(AbstractBanner*) override { }
    void ShowNetworkBanner(AbstractBanner*) override { }
    void HideNetworkBanner(AbstractBanner*) override { }
    void LoadNetworkInterstitial(AbstractInterstitial* ad) override
    {
        LoadUnit(ad, "LoadNetworkInterstitial");
    }
    void ShowNetworkInterstitial(AbstractInterstitial* ad) override
    {
        ShowUnit(ad, "ShowNetworkInterstitial");
    }
    void LoadNetworkRewarded(AbstractRewarded* ad) override { LoadUnit(ad, "LoadNetworkRewarded"); }
    void ShowNetworkRewarded(AbstractRewarded* ad) override { ShowUnit(ad, "ShowNetworkRewarded"); }

private:
    // A unit whose ad the network holds once a load filled it.
    template <typename Base>
    class Unit final : public Base {
    public:
        Unit(const Mavik::Data::AdUnitConfig& config, ScriptedNetworkManager* network)
            : Base(config)
            , network_(network)
        {
        }
        bool IsReadyToShow() const override
        {
            return filled && Mavik::Data::AdUnitTime::Now() < this->ExpiredTime;
        }
        void DestroyAd() override
        {
            filled = false;
            network_->Note("DestroyAd " + this->Config.AdUnitId());
        }

        // Written on the network's thread.
        std::atomic<bool> filled{false};

    private:
        ScriptedNetworkManager* network_;
    };

    void Note(std::string call)
    {
        calls.push_back(std::move(call));
        callGameTimes.push_back(engine::Time::time());
        callRealTimes.push_back(engine::Time::realtimeSinceStartup());
    }
    static void Later(double seconds, std::function<void()> work)
    {
        engine::GetOrAddSubsystem<platform::CallbackThread>()->PostAfter(
            seconds, platform::RunOn::CallbackThread, std::move(work));
    }
    template <typename Script>
    static Script Next(std::map<std::string, std::deque<Script>, std::less<>>& scripts, const std::string& id,
        const Script& fallback)
    {
        auto found = scripts.find(id);
        if (found == scripts.end() || found->second.empty()) {
            return fallback;
        }
        Script next = std::move(found->second.front());
        found->second.pop_front();
        return next;
    }

    template <typename Base>
    void LoadUnit(Base* ad, std::string_view call)
    {
        Note(std::string(call) + " " + ad->Config.AdUnitId());
        const Load load = Next(loads, ad->Config.AdUnitId(), defaultLoad);
        auto* unit = static_cast<Unit<Base>*>(ad);
        switch (load.answer) {
        case Load::Answer::Fill:
            Later(load.after, [this, unit, load] {
                unit->filled = true;
                Loaded(unit, load.latencyMs);
            });
            break;
        case Load::Answer::Fail:
            Later(load.after, [this, unit, load] { LoadFailed(unit, load.latencyMs, load.error); });
            break;
        case Load::Answer::Silent:
            break;
        }
    }

    template <typename Base>
    void ShowUnit(Base* ad, std::string_view call)
    {
        Note(std::string(call) + " " + ad->Config.AdUnitId());
        const Show show = Next(shows, ad->Config.AdUnitId(), defaultShow);
        auto* unit = static_cast<Unit<Base>*>(ad);
        if (show.answer == Show::Answer::Fail) {
            Later(0.0, [this, unit, show] { ShowFailed(unit, show.error); });
            return;
        }
        Later(0.0, [this, unit] {
            unit->filled = false; // shown once
            Opened(unit);
        });
        if constexpr (std::is_same_v<Base, AbstractRewarded>) {
            if (show.rewardAfter) {
                Later(*show.rewardAfter, [unit] { unit->IsCanClaimReward = true; });
            }
        }
        if (show.answer == Show::Answer::Close) {
            Later(show.closeAfter, [this, unit] { Closed(unit); });
        }
    }

    void Loaded(AbstractOpenAd* ad, int64_t latency) { OnOpenAdLoaded(ad, latency); }
    void Loaded(AbstractInterstitial* ad, int64_t latency) { OnInterstitialLoaded(ad, latency); }
    void Loaded(AbstractRewarded* ad, int64_t latency) { OnRewardedLoaded(ad, latency); }
    void LoadFailed(AbstractOpenAd* ad, int64_t latency, const std::string& error)
    {
        OnOpenAdLoadFailed(ad, latency, error);
    }
    void LoadFailed(AbstractInterstitial* ad, int64_t latency, const std::string& error)
    {
        OnInterstitialLoadFailed(ad, latency, error);
    }
    void LoadFailed(AbstractRewarded* ad, int64_t latency, const std::string& error)
    {
        OnRewardedLoadFailed(ad, latency, error);
    }
    void Opened(AbstractOpenAd* ad) { OnOpenAdOpened(ad); }
    void Opened(AbstractInterstitial* ad) { OnInterstitialOpened(ad); }
    void Opened(AbstractRewarded* ad) { OnRewardedOpened(ad); }
    void Closed(AbstractOpenAd* ad) { OnOpenAdClosed(ad); }
    void Closed(AbstractInterstitial* ad) { OnInterstitialClosed(ad); }
    void Closed(AbstractRewarded* ad) { OnRewardedClosed(ad); }
    void ShowFailed(AbstractOpenAd* ad, const std::string& error) { OnOpenAdShowFailed(ad, error); }
    void ShowFailed(AbstractInterstitial* ad, const std::string& error)
    {
        OnInterstitialShowFailed(ad, error);
    }
    void ShowFailed(AbstractRewarded* ad, const std::string& error) { OnRewardedShowFailed(ad, error); }

    std::vector<Mavik::Data::AdUnitConfig> configs_;
    bool active_ = true;
};

} // namespace lanesplit::testing
