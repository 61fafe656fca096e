/*
 * Turns the ad network's callbacks into text that tests can compare in order. The constructor
 * attaches one recorder to each callback group; requests and their answers then queue up until
 * Drain runs the recorders, which append to events and keep the latest payload. A derived fixture
 * adjusts the settings first and then calls Start, after which Take hands over the lines recorded
 * since the previous look.
 */
#pragma once
// A headless Runtime with the simulated ad network in manual mode, its callbacks recorded as lines
// ("interstitial loaded i1"), and draining left to the test.

#include "platform/ads/mediation_sdk.h"
#include "tests/support/headless.h"

#include <string>
#include <utility>
#include <vector>

namespace platform::ads::testing {

class AdsTest : public lanesplit::testing::HeadlessTest {
protected:
    AdsTest()
    {
        sdk_ = engine::GetOrAddSubsystem<MediationSdk>();
        // Without this, frames would drain the queue themselves and a test could not look at the
        // state between a request and its answer.
        callbacks().SetDrainEachFrame(false);
        // Built from the defaults, so settings the SDK may have read from a file do not reach
        // these tests.
        AdsConfig config;
        config.mode = SimulationMode::Manual;
        sdk_->SetConfig(config);
        // Attached before Start, so that the initialization callback is recorded too.
        Record();
    }

    MediationSdk& sdk() { return *sdk_; }
    // The stand-ins' callback thread, which the SDK answers on.
    CallbackThread& callbacks() { return *engine::GetOrAddSubsystem<CallbackThread>(); }

    // Starts the SDK and runs its answer.
    void Start()
    {
        sdk_->InitializeSdk();
        // Only manual mode leaves the initialization waiting for an answer from the test.
        if (sdk_->mode() == SimulationMode::Manual) {
            ASSERT_TRUE(sdk_->CompleteInitialize());
        }
        Drain();
        // Removes the "initialized" line, so tests begin with no events; lastConfiguration keeps
        // its content.
        events.clear();
    }
    void Drain() { callbacks().Drain(); }
    // Runs frames of 0.02 s and drains after each.
    void Run(int frames)
    {
        // Draining after each frame records an answer in the very frame it falls due, which lets
        // tests pin timers to a single frame.
        for (int i = 0; i < frames; ++i) {
            Frame();
            Drain();
        }
    }
    // Empties the list while returning it, so the next call reports only newer lines.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    // These hold the payload of the latest callback of their kind and are not reset by Take or
    // Start.
    AdInfo lastInfo;
    ErrorInfo lastError;
    Reward lastReward;
    SdkConfiguration lastConfiguration;

private:
    void Note(const std::string& line) { events.push_back(line); }
    void Keep(const std::string& line, const AdInfo& info)
    {
        lastInfo = info;
        Note(line);
    }

    // A template because full-screen ads and views have separate callback types that share these
    // four members. The lambdas copy the name, since the string passed in is gone once Record
    // returns.
    template <typename Callbacks>
    void RecordCommon(Callbacks& c, const std::string& name)
    {
        c.onAdLoaded.Add(
            [this, name](const std::string& id, const AdInfo& info) { Keep(name + " loaded " + id, info); });
        c.onAdLoadFailed.Add([this, name](const std::string& id, const ErrorInfo& error) {
            // A load failure carries no AdInfo, so lastInfo still holds that of an earlier
            // callback.
            lastError = error;
            Note(name + " load failed " + id + ": " + error.message);
        });
        c.onAdClicked.Add(
            [this, name](const std::string& id, const AdInfo& info) { Keep(name + " clicked " + id, info); });
        c.onAdRevenuePaid.Add(
            [this, name](const std::string& id, const AdInfo& info) { Keep(name + " revenue " + id, info); });
    }
    void RecordFullScreen(FullScreenAdCallbacks& c, const std::string& name)
    {
        RecordCommon(c, name);
        c.onAdDisplayed.Add([this, name](const std::string& id, const AdInfo& info) {
            Keep(name + " displayed " + id, info);
        });
        c.onAdDisplayFailed.Add(
            [this, name](const std::string& id, const ErrorInfo& error, const AdInfo& info) {
                lastError = error;
                Keep(name + " display failed " + id + ": " + error.message, info);
            });
        c.onAdHidden.Add(
            [this, name](const std::string& id, const AdInfo& info) { Keep(name + " hidden " + id, info); });
    }
    void RecordView(AdViewCallbacks& c, const std::string& name)
    {
        RecordCommon(c, name);
        c.onAdExpanded.Add([this, name](const std::string& id, const AdInfo& info) {
            Keep(name + " expanded " + id, info);
        });
        c.onAdCollapsed.Add([this, name](const std::string& id, const AdInfo& info) {
            Keep(name + " collapsed " + id, info);
        });
    }
    // Called once, from the constructor; a second call would add every handler again and double
    // each line.
    void Record()
    {
        AdCallbacks& c = sdk_->callbacks();
        c.onSdkInitialized.Add([this](const SdkConfiguration& configuration) {
            lastConfiguration = configuration;
            Note("initialized " + configuration.countryCode);
        });
        RecordView(c.banner, "banner");
        RecordView(c.mrec, "mrec");
        RecordFullScreen(c.interstitial, "interstitial");
        RecordFullScreen(c.rewarded, "rewarded");
        RecordFullScreen(c.appOpen, "app_open");
        // Rewarded ads have this callback on top of the full-screen ones. A reward of 50 coins for
        // unit r1 is recorded as "rewarded reward r1: 50 coins".
        c.rewarded.onAdReceivedReward.Add([this](const std::string& id, const Reward& reward,
                                              const AdInfo& info) {
            lastReward = reward;
            Keep("rewarded reward " + id + ": " + std::to_string(reward.amount) + " " + reward.label, info);
        });
    }

    // Belongs to the engine's subsystems, not to the fixture, which never deletes it.
    MediationSdk* sdk_ = nullptr;
};

} // namespace platform::ads::testing
