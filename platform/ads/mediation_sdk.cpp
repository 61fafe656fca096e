/*
 * Simulates an ad mediation SDK, keeping adverts as Units by format and id. A request changes its
 * unit at once and queues the outcome with Post; a queued load or show finds the unit again by id
 * and drops itself if its token is out of date. In scripted mode the settings decide the outcome,
 * while in manual mode the request waits in `pending` for Complete or Fail. Start-up has to be
 * answered before a load can succeed, and a full-screen advert has to be loaded before it can be
 * shown. All tokens come from lastToken_, so none is shared by two units.
 */
#include "platform/ads/mediation_sdk.h"

#include "engine/core/ascii.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace platform::ads {
namespace {

// The search order of FindPending, pendingRequest and overlay: if one id is waiting both as a
// banner and as an interstitial, the banner is found first.
constexpr std::array<AdFormat, kAdFormatCount> kFormats{
    AdFormat::Banner, AdFormat::MRec, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen};

// Whole milliseconds, with the remainder cut off: a wait of 2.5 seconds gives 2500.
int64_t Millis(engine::Ticks ticks)
{
    return ticks / (engine::kTicksPerSecond / 1000);
}

engine::Ticks Delay(double seconds)
{
    return engine::SecondsToTicks(seconds);
}

// Destroys an overlay or a view at the end of the frame and takes it off screen now; the object may
// be the one whose button is being pressed.
void Retire(engine::GameObject* object)
{
    object->SetName(object->name() + " (closed)");
    object->SetActive(false);
    engine::Object::Destroy(object);
}

} // namespace

// Needs a current Runtime: runtime_ is dereferenced at once to fetch the shared CallbackThread, so
// it has to be initialised before thread_.
MediationSdk::MediationSdk()
    : runtime_(engine::Runtime::current())
    , thread_(*runtime_->GetOrAddSubsystem<CallbackThread>())
    , config_(LoadAdsConfig())
{
}

MediationSdk::~MediationSdk() = default;

engine::Ticks MediationSdk::now() const
{
    return runtime_->time().unscaledTime;
}

// The fill credit is cleared so that the new fill share counts from its first load. Loads already
// queued keep the delay and outcome they were given when requested.
void MediationSdk::SetConfig(AdsConfig config)
{
    config_ = std::move(config);
    fillCredit_ = {};
}

void MediationSdk::ReloadConfig()
{
    SetConfig(LoadAdsConfig());
}

// Null for an id that was never loaded or created, or whose view was destroyed. DestroyView erases
// the unit, so a pointer from here must not be kept across frames or listener calls; queued work
// keeps the id and looks it up again.
MediationSdk::Unit* MediationSdk::FindUnit(AdFormat format, std::string_view id)
{
    auto& map = units(format);
    const auto it = map.find(id);
    return it != map.end() ? &it->second : nullptr;
}

const MediationSdk::Unit* MediationSdk::FindUnit(AdFormat format, std::string_view id) const
{
    const auto& map = units(format);
    const auto it = map.find(id);
    return it != map.end() ? &it->second : nullptr;
}

// Only the id, format and latency come from the unit. The rest is read from the current settings,
// so a SetConfig between load and show changes the revenue that the show reports.
AdInfo MediationSdk::Info(const Unit& unit) const
{
    const FormatSettings& s = settings(unit.format);
    AdInfo info;
    info.adUnitIdentifier = unit.id;
    info.adFormat = std::string(ToString(unit.format));
    info.networkName = s.networkName;
    info.networkPlacement = s.networkPlacement;
    info.revenue = s.revenue;
    info.revenuePrecision = s.revenuePrecision;
    info.latencyMillis = unit.latencyMillis;
    return info;
}

// Fills are spread evenly: with a fill of 0.5 every other load fills, starting with the first.
bool MediationSdk::NextLoadFills(AdFormat format)
{
    // The credit carries over between loads. With a fill of 0.5 it goes to 0.5 (fills, leaving
    // -0.5), then 0.0 (no fill), then 0.5 again (fills). With 1.0 it returns to 0 after each fill,
    // and with 0 it never reaches the threshold.
    double& credit = fillCredit_[static_cast<size_t>(format)];
    credit += settings(format).fill;
    // The small tolerance absorbs rounding from repeated additions, which could otherwise leave
    // the credit just under one half and skip a fill.
    if (credit >= 0.5 - 1e-9) {
        credit -= 1.0;
        return true;
    }
    return false;
}

// Start-up.

void MediationSdk::InitializeSdk()
{
    // Asking again after start-up reports success again with the stored configuration. Asking
    // again while the first request is still open does nothing, so that request gets no second
    // answer.
    if (initialized_) {
        Post(now(), [this] { Answer(callbacks_.onSdkInitialized, sdkConfiguration_); });
        return;
    }
    if (initRequested_) {
        return;
    }
    initRequested_ = true;
    if (mode() == SimulationMode::Manual || config_.init.delay < 0.0) {
        return;
    }
    // Copied at the time of the request, so a later SetConfig does not change the country this
    // start-up reports.
    const std::string country = config_.init.countryCode;
    Post(now() + Delay(config_.init.delay), [this, country] {
        initialized_ = true;
        sdkConfiguration_ = {country};
        Answer(callbacks_.onSdkInitialized, sdkConfiguration_);
    });
}

// Answers a start-up that is still open, in manual mode or when a negative delay left it waiting.
// An empty country code falls back to the configured one.
ControlResult MediationSdk::CompleteInitialize(const std::string& countryCode)
{
    if (initialized_) {
        return ControlResult::Refused("the SDK has started already");
    }
    if (!initRequested_) {
        return ControlResult::Refused("the SDK was not asked to start");
    }
    const std::string country = countryCode.empty() ? config_.init.countryCode : countryCode;
    Post(now(), [this, country] {
        // Checked again because two calls before the queue runs both pass the check above; only
        // the first may report.
        if (initialized_) {
            return;
        }
        initialized_ = true;
        sdkConfiguration_ = {country};
        Answer(callbacks_.onSdkInitialized, sdkConfiguration_);
    });
    return {};
}

void MediationSdk::ShowMediationDebugger()
{
    // Indexed by the value of UnitState, so the names have to stay in that enum's order.
    static constexpr std::array<std::string_view, 4> kStates{"idle", "loading", "ready", "showing"};
    std::string line = "Simulated ads: mediation debugger (desktop stand-in): ";
    line += initialized_ ? "started" : "not started";
    for (const AdFormat format : kFormats) {
        for (const auto& [id, unit] : units(format)) {
            line += "; ";
            line += ConfigKey(format);
            line += " '" + id + "' ";
            line += kStates[static_cast<size_t>(unit.state)];
            if (IsViewFormat(format)) {
                line += unit.filled ? ", filled" : ", empty";
                line += unit.shown ? ", shown" : ", hidden";
            }
        }
    }
    engine::Debug::Log(line);
}

float MediationSdk::GetScreenDensity() const
{
    return static_cast<float>(config_.density);
}

// Scales 50 points of height per 320 of width, rounded and held between 50 and 90: a width of 320
// gives 50, 400 gives 62.5 and so 63, and 768 gives 120, cut to 90. A width of zero or less means
// the whole screen, converted from pixels to points by the density.
float MediationSdk::GetAdaptiveBannerHeight(float width) const
{
    const float points
        = width > 0.0f ? width : static_cast<float>(engine::Screen::width()) / GetScreenDensity();
    return std::clamp(std::round(points * 50.0f / 320.0f), 50.0f, 90.0f);
}

// Loads, for every format.

void MediationSdk::StartLoad(Unit& unit)
{
    unit.state = UnitState::Loading;
    // The new token makes any report still queued for an earlier request of this unit out of date.
    unit.token = ++lastToken_;
    unit.requestedAt = now();
    unit.pending = PendingRequest::None;
    const AdFormat format = unit.format;
    const std::string id = unit.id;
    const uint64_t token = unit.token;
    // Tested before the mode, so even in manual mode a load before start-up fails by itself and
    // never waits for Complete. The failure is queued, so the caller does not get it from inside
    // its own load call.
    if (!initialized_) {
        Post(now(), [this, format, id, token] {
            DeliverLoadFailed(format, id, token, {"The SDK is not initialized", 0});
        });
        return;
    }
    if (mode() == SimulationMode::Manual) {
        unit.pending = PendingRequest::Load;
        return;
    }
    const FormatSettings& s = settings(format);
    // The unit stays in Loading, so LoadFullScreen ignores further requests for it. Leaving before
    // NextLoadFills means that an unanswered load uses no fill credit.
    if (s.loadDelay < 0.0) {
        return;
    }
    const engine::Ticks delay = Delay(s.loadDelay);
    const int64_t latency = Millis(delay);
    // The outcome is settled now and only its report is delayed, so overlapping loads of one
    // format share out the fills in order of request, not of arrival.
    if (NextLoadFills(format)) {
        Post(
            now() + delay, [this, format, id, token, latency] { DeliverLoaded(format, id, token, latency); });
    } else {
        Post(now() + delay, [this, format, id, token, error = ErrorInfo{s.failureMessage, latency}] {
            DeliverLoadFailed(format, id, token, error);
        });
    }
}

void MediationSdk::DeliverLoaded(
    AdFormat format, const std::string& id, uint64_t token, int64_t latencyMillis)
{
    Unit* unit = FindUnit(format, id);
    // Drops the report if the unit was destroyed, has started another request since, or is no
    // longer loading. A view recreated under the same id has a newer token, so it cannot receive
    // its predecessor's load.
    if (unit == nullptr || unit->token != token || unit->state != UnitState::Loading) {
        return;
    }
    unit->pending = PendingRequest::None;
    unit->latencyMillis = latencyMillis;
    if (!IsViewFormat(format)) {
        unit->state = UnitState::Ready;
        Answer(fullScreenCallbacks(format).onAdLoaded, id, Info(*unit));
        return;
    }
    // A view never becomes Ready: it goes back to Idle, free to refresh, and `filled` records that
    // it holds an advert.
    unit->state = UnitState::Idle;
    unit->filled = true;
    // Kept apart from `token` because a refresh renews `token` while the old advert is still on
    // display. Only a new fill changes this one, and with it the right to one more impression.
    unit->fillToken = ++lastToken_;
    unit->impressionPosted = false;
    if (unit->view) {
        unit->view->SetFilled(true);
    }
    // Both calls come before the listener is told. The listener may destroy this view, which
    // erases the unit, so `unit` must not be used after Answer.
    PostImpression(*unit);
    ScheduleRefresh(*unit);
    Answer(viewCallbacks(format).onAdLoaded, id, Info(*unit));
}

void MediationSdk::DeliverLoadFailed(AdFormat format, const std::string& id, uint64_t token, ErrorInfo error)
{
    Unit* unit = FindUnit(format, id);
    if (unit == nullptr || unit->token != token || unit->state != UnitState::Loading) {
        return;
    }
    unit->pending = PendingRequest::None;
    // Back to Idle, so that a full-screen unit can be loaded again.
    unit->state = UnitState::Idle;
    if (!IsViewFormat(format)) {
        Answer(fullScreenCallbacks(format).onAdLoadFailed, id, error);
        return;
    }
    // A view that fails to refresh keeps the advert it has.
    ScheduleRefresh(*unit);
    Answer(viewCallbacks(format).onAdLoadFailed, id, error);
}

// Full-screen adverts.

FullScreenAdCallbacks& MediationSdk::fullScreenCallbacks(AdFormat format)
{
    switch (format) {
    case AdFormat::Rewarded:
        return callbacks_.rewarded;
    case AdFormat::AppOpen:
        return callbacks_.appOpen;
    default:
        return callbacks_.interstitial;
    }
}

void MediationSdk::LoadFullScreen(AdFormat format, const std::string& id)
{
    auto [it, added] = units(format).try_emplace(id);
    Unit& unit = it->second;
    if (added) {
        unit.format = format;
        unit.id = id;
    }
    // A request for a unit that is loading, ready or showing is ignored without any callback. The
    // load or advert it already has is kept.
    if (unit.state != UnitState::Idle) {
        return;
    }
    StartLoad(unit);
}

bool MediationSdk::IsReady(AdFormat format, const std::string& id) const
{
    const Unit* unit = FindUnit(format, id);
    return unit != nullptr && unit->state == UnitState::Ready;
}

void MediationSdk::ShowFullScreen(AdFormat format, const std::string& id)
{
    Unit* unit = FindUnit(format, id);
    if (unit == nullptr || unit->state != UnitState::Ready) {
        PostDisplayFailure(format, id, 0, "The ad is not ready");
        return;
    }
    // One full-screen advert at a time, across all formats. The unit itself is Ready here, so the
    // scan cannot match it. A refused show leaves it Ready, and it can be shown later.
    for (const AdFormat other : kFormats) {
        for (const auto& [otherId, otherUnit] : units(other)) {
            if (otherUnit.state == UnitState::Showing) {
                PostDisplayFailure(format, id, 0, "Another ad is already showing");
                return;
            }
        }
    }
    // Set now and not when the overlay appears, so a second show in the same frame already finds
    // this one and is refused.
    unit->state = UnitState::Showing;
    unit->token = ++lastToken_;
    const uint64_t token = unit->token;
    if (mode() == SimulationMode::Manual) {
        unit->pending = PendingRequest::Show;
        return;
    }
    const FormatSettings& s = settings(format);
    // The failure carries the show's token, so it puts the unit back to Idle and the advert has to
    // be loaded again.
    if (s.showFails) {
        PostDisplayFailure(format, id, token, s.showFailureMessage);
        return;
    }
    Post(now(), [this, format, id, token] { DeliverDisplayed(format, id, token); });
}

// With a token, the failure ends that show and uses up its advert; without one (0) it only reports
// a show that could not start.
void MediationSdk::PostDisplayFailure(
    AdFormat format, const std::string& id, uint64_t token, const std::string& message)
{
    Post(now(), [this, format, id, token, message] {
        Unit* unit = FindUnit(format, id);
        AdInfo info;
        // A show may fail for an id that was never loaded. The report then carries just the id and
        // format, with the other fields at their defaults.
        if (unit != nullptr) {
            info = Info(*unit);
        } else {
            info.adUnitIdentifier = id;
            info.adFormat = std::string(ToString(format));
        }
        if (token != 0) {
            if (unit == nullptr || unit->token != token || unit->state != UnitState::Showing) {
                return;
            }
            unit->state = UnitState::Idle;
            unit->pending = PendingRequest::None;
        }
        Answer(fullScreenCallbacks(format).onAdDisplayFailed, id, ErrorInfo{message, 0}, info);
    });
}

void MediationSdk::DeliverDisplayed(AdFormat format, const std::string& id, uint64_t token)
{
    Unit* unit = FindUnit(format, id);
    if (unit == nullptr || unit->token != token || unit->state != UnitState::Showing) {
        return;
    }
    unit->pending = PendingRequest::None;
    const FormatSettings& s = settings(format);
    SimulatedAdOverlay::Options options;
    options.format = format;
    options.unitId = id;
    options.shownAt = now();
    options.closeButtonAfter = s.closeButtonAfter;
    options.countdown = s.countdown;
    SimulatedAdOverlay* overlay = SimulatedAdOverlay::Create(options);
    // The buttons capture the id and not the unit, which Close and Click look up when pressed. A
    // press before the close button is due is refused by Close.
    overlay->closeButton()->onClick().Add([this, id] { Close(id); });
    overlay->backdropButton()->onClick().Add([this, id] { Click(id); });
    unit->overlay = overlay;

    // Taken once, before any listener runs, so the display and revenue reports describe the same
    // advert even if a listener changes the settings.
    const AdInfo info = Info(*unit);
    Answer(fullScreenCallbacks(format).onAdDisplayed, id, info);
    // The impression's revenue, unless a listener ended the show meanwhile.
    unit = FindUnit(format, id);
    if (unit != nullptr && unit->token == token && unit->state == UnitState::Showing) {
        Answer(fullScreenCallbacks(format).onAdRevenuePaid, id, info);
    }
}

// The per-format calls below only choose the format. Units are kept separately for each format, so
// one id can be loaded as an interstitial and as a rewarded advert without the two affecting each
// other.
void MediationSdk::LoadInterstitial(const std::string& adUnitId)
{
    LoadFullScreen(AdFormat::Interstitial, adUnitId);
}

bool MediationSdk::IsInterstitialReady(const std::string& adUnitId) const
{
    return IsReady(AdFormat::Interstitial, adUnitId);
}

void MediationSdk::ShowInterstitial(const std::string& adUnitId)
{
    ShowFullScreen(AdFormat::Interstitial, adUnitId);
}

void MediationSdk::LoadRewardedAd(const std::string& adUnitId)
{
    LoadFullScreen(AdFormat::Rewarded, adUnitId);
}

bool MediationSdk::IsRewardedAdReady(const std::string& adUnitId) const
{
    return IsReady(AdFormat::Rewarded, adUnitId);
}

void MediationSdk::ShowRewardedAd(const std::string& adUnitId)
{
    ShowFullScreen(AdFormat::Rewarded, adUnitId);
}

void MediationSdk::LoadAppOpenAd(const std::string& adUnitId)
{
    LoadFullScreen(AdFormat::AppOpen, adUnitId);
}

bool MediationSdk::IsAppOpenAdReady(const std::string& adUnitId) const
{
    return IsReady(AdFormat::AppOpen, adUnitId);
}

void MediationSdk::ShowAppOpenAd(const std::string& adUnitId)
{
    ShowFullScreen(AdFormat::AppOpen, adUnitId);
}

// Views.

AdViewCallbacks& MediationSdk::viewCallbacks(AdFormat format)
{
    return format == AdFormat::MRec ? callbacks_.mrec : callbacks_.banner;
}

// Creating a view that exists replaces it: the old unit goes, with its extra parameters, shown
// flag and auto-refresh setting, and a new load starts at once.
void MediationSdk::CreateView(AdFormat format, const std::string& id, const AdViewPlacement& placement)
{
    DestroyView(format, id);
    Unit& unit = units(format)[id];
    unit.format = format;
    unit.id = id;
    unit.placement = placement;
    // One canvas holds the banners and the medium rectangles. It is made with the first view and
    // stays when views are destroyed.
    if (!viewCanvas_) {
        viewCanvas_ = SimulatedAdView::CreateCanvas()->gameObject();
    }
    unit.view = SimulatedAdView::Create(viewCanvas_->transform(), format, id);
    unit.view->button()->onClick().Add([this, id] { Click(id); });
    PlaceView(unit);
    StartLoad(unit);
}

// Computes the layout afresh from the placement and the extras, so it can be called again after
// either changes. The banner is adaptive only if "adaptive_banner" is "true", in any letter case;
// the 0 passed for the width stands for the full screen.
void MediationSdk::PlaceView(Unit& unit)
{
    if (!unit.view) {
        return;
    }
    const auto adaptive = unit.extras.find("adaptive_banner");
    const bool isAdaptive
        = adaptive != unit.extras.end() && engine::EqualsIgnoringAsciiCase(adaptive->second, "true");
    ApplyLayout(unit.view->rectTransform(),
        SimulatedAdView::Layout(
            unit.format, unit.placement, isAdaptive, GetAdaptiveBannerHeight(0.0f), GetScreenDensity()));
}

void MediationSdk::DestroyView(AdFormat format, const std::string& id)
{
    const auto it = units(format).find(id);
    if (it == units(format).end()) {
        return;
    }
    // Retired before the erase, which drops the unit's hold on the view. Reports still queued for
    // the unit then find nothing, or a newer token, and end quietly.
    if (it->second.view) {
        Retire(it->second.view->gameObject());
    }
    units(format).erase(it);
}

void MediationSdk::SetViewShown(AdFormat format, const std::string& id, bool shown)
{
    Unit* unit = FindUnit(format, id);
    if (unit == nullptr) {
        return;
    }
    unit->shown = shown;
    if (unit->view) {
        unit->view->gameObject()->SetActive(shown);
    }
    // Covers an advert that loaded while hidden: its impression is due now that it is shown. When
    // hiding, the call returns at once.
    PostImpression(*unit);
}

// A filled view records one impression, and reports its revenue, the first time it is on screen.
void MediationSdk::PostImpression(Unit& unit)
{
    if (!unit.filled || !unit.shown || unit.impressionPosted) {
        return;
    }
    // Set before the report is queued, so hiding and showing the view again in the meantime does
    // not count a second impression.
    unit.impressionPosted = true;
    const AdFormat format = unit.format;
    const std::string id = unit.id;
    const uint64_t fill = unit.fillToken;
    Post(now(), [this, format, id, fill] {
        const Unit* current = FindUnit(format, id);
        // Dropped if a newer advert has filled the view by then, as that one posts its own
        // impression. Hiding the view in between does not cancel the report.
        if (current != nullptr && current->fillToken == fill) {
            Answer(viewCallbacks(format).onAdRevenuePaid, id, Info(*current));
        }
    });
}

void MediationSdk::SetAutoRefresh(AdFormat format, const std::string& id, bool on)
{
    Unit* unit = FindUnit(format, id);
    if (unit == nullptr) {
        return;
    }
    unit->autoRefresh = on;
    unit->refreshToken = ++lastToken_; // cancels the waiting refresh
    // While a load is running nothing is scheduled here, because its end calls ScheduleRefresh,
    // which sees the flag set above.
    if (on && unit->state != UnitState::Loading) {
        ScheduleRefresh(*unit);
    }
}

// Waits one interval and then loads again. The wait starts when a load ends, so with the default
// 30 second refresh and 0.5 second load delay new adverts come about 30.5 seconds apart. A failed
// load schedules the next try in the same way.
void MediationSdk::ScheduleRefresh(Unit& unit)
{
    const double interval = settings(unit.format).refresh;
    if (!unit.autoRefresh || interval <= 0.0) {
        return;
    }
    // Each new wait takes a new token, so of several queued refreshes only the latest can start a
    // load. Without this, switching auto-refresh off and on would leave two running.
    unit.refreshToken = ++lastToken_;
    const AdFormat format = unit.format;
    const std::string id = unit.id;
    const uint64_t token = unit.refreshToken;
    Post(now() + Delay(interval), [this, format, id, token] {
        Unit* current = FindUnit(format, id);
        if (current != nullptr && current->refreshToken == token && current->autoRefresh
            && current->state != UnitState::Loading) {
            StartLoad(*current);
        }
    });
}

void MediationSdk::CreateBanner(const std::string& adUnitId, AdViewPosition position)
{
    CreateView(AdFormat::Banner, adUnitId, {position, false, {}});
}

void MediationSdk::DestroyBanner(const std::string& adUnitId)
{
    DestroyView(AdFormat::Banner, adUnitId);
}

void MediationSdk::ShowBanner(const std::string& adUnitId)
{
    SetViewShown(AdFormat::Banner, adUnitId, true);
}

void MediationSdk::HideBanner(const std::string& adUnitId)
{
    SetViewShown(AdFormat::Banner, adUnitId, false);
}

void MediationSdk::SetBannerExtraParameter(
    const std::string& adUnitId, const std::string& key, const std::string& value)
{
    // The banner has to exist already: parameters set before CreateBanner are dropped, and
    // creating the banner again discards those set before.
    Unit* unit = FindUnit(AdFormat::Banner, adUnitId);
    if (unit == nullptr) {
        return;
    }
    unit->extras[key] = value;
    PlaceView(*unit);
}

void MediationSdk::StartBannerAutoRefresh(const std::string& adUnitId)
{
    SetAutoRefresh(AdFormat::Banner, adUnitId, true);
}

void MediationSdk::StopBannerAutoRefresh(const std::string& adUnitId)
{
    SetAutoRefresh(AdFormat::Banner, adUnitId, false);
}

void MediationSdk::CreateMRec(const std::string& adUnitId, AdViewPosition position)
{
    CreateView(AdFormat::MRec, adUnitId, {position, false, {}});
}

void MediationSdk::CreateMRec(const std::string& adUnitId, float x, float y)
{
    CreateView(AdFormat::MRec, adUnitId, {AdViewPosition::TopLeft, true, {x, y}});
}

void MediationSdk::DestroyMRec(const std::string& adUnitId)
{
    DestroyView(AdFormat::MRec, adUnitId);
}

void MediationSdk::ShowMRec(const std::string& adUnitId)
{
    SetViewShown(AdFormat::MRec, adUnitId, true);
}

void MediationSdk::HideMRec(const std::string& adUnitId)
{
    SetViewShown(AdFormat::MRec, adUnitId, false);
}

void MediationSdk::StartMRecAutoRefresh(const std::string& adUnitId)
{
    SetAutoRefresh(AdFormat::MRec, adUnitId, true);
}

void MediationSdk::StopMRecAutoRefresh(const std::string& adUnitId)
{
    SetAutoRefresh(AdFormat::MRec, adUnitId, false);
}

// Simulation controls.

MediationSdk::Unit* MediationSdk::FindPending(std::string_view id)
{
    for (const AdFormat format : kFormats) {
        Unit* unit = FindUnit(format, id);
        if (unit != nullptr && unit->pending != PendingRequest::None) {
            return unit;
        }
    }
    return nullptr;
}

PendingRequest MediationSdk::pendingRequest(std::string_view adUnitId) const
{
    for (const AdFormat format : kFormats) {
        const Unit* unit = FindUnit(format, adUnitId);
        if (unit != nullptr && unit->pending != PendingRequest::None) {
            return unit->pending;
        }
    }
    return PendingRequest::None;
}

ControlResult MediationSdk::Complete(std::string_view adUnitId)
{
    Unit* unit = FindPending(adUnitId);
    if (unit == nullptr) {
        return ControlResult::Refused("no request of unit '" + std::string(adUnitId) + "' is waiting");
    }
    // Cleared before the report is queued, so a second Complete or Fail in the same frame is
    // refused and cannot answer the request twice.
    const PendingRequest pending = std::exchange(unit->pending, PendingRequest::None);
    const AdFormat format = unit->format;
    const std::string id = unit->id;
    const uint64_t token = unit->token;
    if (pending == PendingRequest::Load) {
        // The real waiting time: a load requested at 10.0 seconds and completed at 12.5 reports
        // 2500 ms.
        const int64_t latency = Millis(now() - unit->requestedAt);
        Post(now(), [this, format, id, token, latency] { DeliverLoaded(format, id, token, latency); });
    } else {
        Post(now(), [this, format, id, token] { DeliverDisplayed(format, id, token); });
    }
    return {};
}

ControlResult MediationSdk::Fail(std::string_view adUnitId, const std::string& message)
{
    Unit* unit = FindPending(adUnitId);
    if (unit == nullptr) {
        return ControlResult::Refused("no request of unit '" + std::string(adUnitId) + "' is waiting");
    }
    const PendingRequest pending = std::exchange(unit->pending, PendingRequest::None);
    const AdFormat format = unit->format;
    const std::string id = unit->id;
    const uint64_t token = unit->token;
    const FormatSettings& s = settings(format);
    if (pending == PendingRequest::Load) {
        ErrorInfo error{message.empty() ? s.failureMessage : message, Millis(now() - unit->requestedAt)};
        Post(now(), [this, format, id, token, error] { DeliverLoadFailed(format, id, token, error); });
    } else {
        // An empty message falls back to the configured one. Passing the token makes this failure
        // end the waiting show and use up its advert.
        PostDisplayFailure(format, id, token, message.empty() ? s.showFailureMessage : message);
    }
    return {};
}

ControlResult MediationSdk::Close(std::string_view adUnitId)
{
    Unit* unit = nullptr;
    for (const AdFormat format : kFormats) {
        for (auto& [id, candidate] : units(format)) {
            // An empty id matches whichever advert is on screen. ShowFullScreen allows only one
            // show at a time, so at most one unit has an overlay and the search order does not
            // matter.
            if (candidate.overlay && (adUnitId.empty() || id == adUnitId)) {
                unit = &candidate;
            }
        }
    }
    if (unit == nullptr) {
        return ControlResult::Refused(adUnitId.empty()
                ? std::string("no full-screen ad is on screen")
                : "no full-screen ad of unit '" + std::string(adUnitId) + "' is on screen");
    }
    SimulatedAdOverlay* overlay = unit->overlay.get();
    // The overlay is given the current time first, so the close button and the reward are judged
    // as of now and not as of its last update.
    overlay->Refresh(now());
    if (!overlay->closeButtonShown()) {
        return ControlResult::Refused("the close button of unit '" + unit->id + "' is not shown yet");
    }
    // Read before the overlay is retired. Closing a rewarded advert before its reward is earned
    // still closes it, but posts no reward.
    const bool earned = unit->format == AdFormat::Rewarded && overlay->rewardEarned();
    Retire(overlay->gameObject());
    unit->overlay = nullptr;
    unit->state = UnitState::Idle;
    // Any report still queued for this show is now out of date.
    unit->token = ++lastToken_;

    const AdFormat format = unit->format;
    const std::string id = unit->id;
    const AdInfo info = Info(*unit);
    if (earned) {
        const FormatSettings& s = settings(format);
        // With a reward delay of 0 both reports are due at the same time and the reward, posted
        // first, comes before onAdHidden. With a delay of 2 seconds onAdHidden comes first. The
        // label, amount and info are copied, so loading the unit again meanwhile does not change
        // them.
        Post(now() + Delay(s.rewardDelay), [this, id, info, reward = Reward{s.rewardLabel, s.rewardAmount}] {
            engine::Debug::Log("Simulated ads: reward " + reward.label + " x" + std::to_string(reward.amount)
                + " granted by unit '" + id + "'");
            Answer(callbacks_.rewarded.onAdReceivedReward, id, reward, info);
        });
    }
    Post(now(), [this, format, id, info] { Answer(fullScreenCallbacks(format).onAdHidden, id, info); });
    return {};
}

// Looks for an overlay first and then for a view that is both shown and filled; a hidden or empty
// view refuses the click. The info is captured at the click, so the report still goes out if the
// advert is closed before the queue runs.
ControlResult MediationSdk::Click(std::string_view adUnitId)
{
    for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        const Unit* unit = FindUnit(format, adUnitId);
        if (unit != nullptr && unit->overlay) {
            Post(now(), [this, format, id = unit->id, info = Info(*unit)] {
                Answer(fullScreenCallbacks(format).onAdClicked, id, info);
            });
            return {};
        }
    }
    for (const AdFormat format : {AdFormat::Banner, AdFormat::MRec}) {
        const Unit* unit = FindUnit(format, adUnitId);
        if (unit != nullptr && unit->shown && unit->filled) {
            // The advert's page opens and closes again at once: there is none on the desktop.
            Post(now(), [this, format, id = unit->id, info = Info(*unit)] {
                Answer(viewCallbacks(format).onAdClicked, id, info);
                Answer(viewCallbacks(format).onAdExpanded, id, info);
                Answer(viewCallbacks(format).onAdCollapsed, id, info);
            });
            return {};
        }
    }
    return ControlResult::Refused("no ad of unit '" + std::string(adUnitId) + "' can be clicked");
}

SimulatedAdOverlay* MediationSdk::overlay() const
{
    for (const AdFormat format : kFormats) {
        for (const auto& [id, unit] : units(format)) {
            if (unit.overlay) {
                return unit.overlay.get();
            }
        }
    }
    return nullptr;
}

SimulatedAdView* MediationSdk::view(AdFormat format, std::string_view adUnitId) const
{
    const Unit* unit = FindUnit(format, adUnitId);
    return unit != nullptr ? unit->view.get() : nullptr;
}

// Points into the unit, so it is valid only until the view is destroyed or created again. Null
// when there is no view.
const AdViewPlacement* MediationSdk::viewPlacement(AdFormat format, std::string_view adUnitId) const
{
    const Unit* unit = FindUnit(format, adUnitId);
    return unit != nullptr && unit->view ? &unit->placement : nullptr;
}

// Gives nothing both when the banner does not exist and when the key was never set; a key set to
// an empty value still returns that value.
std::optional<std::string> MediationSdk::bannerExtraParameter(
    std::string_view adUnitId, std::string_view key) const
{
    const Unit* unit = FindUnit(AdFormat::Banner, adUnitId);
    if (unit == nullptr) {
        return std::nullopt;
    }
    const auto it = unit->extras.find(key);
    return it != unit->extras.end() ? std::optional<std::string>(it->second) : std::nullopt;
}

// Tells whether auto-refresh is switched on, not whether a refresh is waiting: it stays true with
// a refresh interval of 0, which never reloads.
bool MediationSdk::IsAutoRefreshing(AdFormat format, std::string_view adUnitId) const
{
    const Unit* unit = FindUnit(format, adUnitId);
    return unit != nullptr && unit->autoRefresh;
}

} // namespace platform::ads
