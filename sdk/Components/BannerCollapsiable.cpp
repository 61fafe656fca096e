/*
 * Alternates a medium rectangle on its panel with a pause, in a single routine. Start checks the
 * unit, fits the panel and close button to its position and fixes both waits, so it has to run
 * before the cycle does. StartAd replaces the running routine with a new one, and CoAdControl then
 * calls ShowAd and HideAd in turn while _isActived holds. The panel's active state doubles as the
 * record of whether the advert is showing, which lets the close button and the routine share
 * HideAd.
 */
#include "sdk/Components/BannerCollapsiable.h"

#include "engine/core/action.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/io/format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sdk/Data/AbstractBanner.h"
#include "sdk/Managers/Ads/AdsManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "sdk/Utilities/SdkLogger.h"

#include <string>

namespace {

constexpr std::string_view kKeyActive = "ad_banner_collapsible_active";
constexpr std::string_view kKeyTimeShow = "ad_banner_coll_time_show";
constexpr std::string_view kKeyTimeHide = "ad_banner_coll_time_hide";

using IaaSettings = DataSdkManager::IaaSettings;
using Mavik::Data::AdUnitPosition;
using Mavik::Data::AdUnitSize;

void DebugLog(const std::string& line)
{
    if (IaaSettings::IsDebugLogEnabled()) {
        SdkLogger::Log(engine::Boxed(line));
    }
}

// The remote value, or the setting when the remote one is below 1.
float Seconds(std::string_view key, float setting)
{
    // The fallback of 0 is below 1 and so selects the setting; a remote 0.5 does the same, while
    // 12 is used as it is.
    const auto remote = static_cast<float>(RemoteConfigManager::GetDouble(key, 0.0));
    return remote < 1.0f ? setting : remote;
}

void SetColor(const engine::Ref<engine::Image>& image, engine::Color color)
{
    if (image) {
        image->SetColor(color);
    }
}

} // namespace

bool BannerCollapsiable::IsActive()
{
    return IaaSettings::BannerCollEnable() && RemoteConfigManager::GetBoolean(kKeyActive, true)
        && !DataSdkManager::IsRemoveBanner();
}

void BannerCollapsiable::LogErr(std::string_view message)
{
    SdkLogger::LogError(engine::Boxed("BannerCollapsiable: " + std::string(message)));
}

bool BannerCollapsiable::IsShowing() const
{
    // The panel counts as showing only when its parents are active too.
    return _bannerBg && _bannerBg->gameObject()->activeInHierarchy();
}

bool BannerCollapsiable::IsRunning() const
{
    return _coAdControl && IsRoutineRunning(_coAdControl);
}

void BannerCollapsiable::Start()
{
    SetColor(_bannerBg, IaaSettings::BannerCollBgColor());
    SetColor(_closeImage, IaaSettings::BannerCollCloseIcColor());
    SetColor(_adIconImage, IaaSettings::BannerCollAdIcColor());
    if (IsActive()) {
        const std::string& name = IaaSettings::BannerCollAdName();
        const AdsManager::AbstractBanner* unit = AdsManager::GetMRecByName(name);
        if (unit == nullptr) {
            LogErr(name + " was not found.");
        } else if (unit->Config.Size != AdUnitSize::MREC) {
            LogErr(name + " " + engine::EnumName(unit->Config.Size) + " wrong format.");
        } else {
            // Stored only once the unit is found and has the right size; otherwise the name stays
            // as it was and only the error is logged.
            _adMrecName = name;
            const AdUnitPosition position = unit->Config.Position;
            const bool top = position == AdUnitPosition::Top || position == AdUnitPosition::TopLeft
                || position == AdUnitPosition::TopRight;
            if (_bannerBg) {
                auto* panel = dynamic_cast<engine::RectTransform*>(_bannerBg->transform());
                if (panel != nullptr) {
                    // The panel fills the half of the screen where the unit sits: anchors 0.5 to 1
                    // for a top position, 0 to 0.5 for the others.
                    panel->SetAnchorMin({0.0f, top ? 0.5f : 0.0f});
                    panel->SetAnchorMax({1.0f, top ? 1.0f : 0.5f});
                }
            }
            if (_closeButton) {
                auto* close = dynamic_cast<engine::RectTransform*>(_closeButton->transform());
                if (close != nullptr) {
                    // The button goes to the panel's right-hand corner nearest the middle of the
                    // screen: the lower one for a top panel, the upper one for a bottom panel.
                    const engine::Vector2 corner{1.0f, top ? 0.0f : 1.0f};
                    close->SetAnchorMin(corner);
                    close->SetAnchorMax(corner);
                    close->SetPivot(corner);
                }
            }
        }
    }
    if (_bannerBg) {
        _bannerBg->gameObject()->SetActive(false);
    }
    if (_closeButton) {
        _closeButton->onClick().Add(engine::Action<>(this, &BannerCollapsiable::HideAd));
    }
    // Both waits are fixed here, so remote values that arrive later do not change them.
    _waitShow = engine::WaitForSeconds{Seconds(kKeyTimeShow, IaaSettings::BannerCollTimeShow())};
    _waitHide = engine::WaitForSeconds{Seconds(kKeyTimeHide, IaaSettings::BannerCollTimeHide())};
}

void BannerCollapsiable::StartAd(float timeDelayShow)
{
    _isActived = IsActive();
    if (!_isActived) {
        return;
    }
    // The old routine is stopped first, so that two cycles never show and hide the same unit
    // against each other.
    if (_coAdControl) {
        StopRoutine(_coAdControl);
    }
    _coAdControl = StartRoutine(CoAdControl(timeDelayShow));
}

void BannerCollapsiable::StopAd()
{
    DebugLog("BannerCollapsible: Stop");
    if (_bannerBg) {
        _bannerBg->gameObject()->SetActive(false);
    }
    if (!_isActived) {
        return;
    }
    if (_coAdControl) {
        StopRoutine(_coAdControl);
    }
    _coAdControl = {};
    _isActived = false;
    HideAd();
}

void BannerCollapsiable::ShowAd()
{
    DebugLog("BannerCollapsible: ShowAd");
    // Dismissing comes before ShowMRec because it takes away medium rectangles on screen, and this
    // unit is one itself. HideAd goes the other way round, hiding its own unit before the others
    // return.
    AdsManager::DismissBannerMRecs();
    if (_bannerBg) {
        _bannerBg->gameObject()->SetActive(true);
    }
    AdsManager::ShowMRec(kPlacement, _adMrecName);
}

void BannerCollapsiable::HideAd()
{
    DebugLog("BannerCollapsible: HideAd");
    if (_bannerBg) {
        _bannerBg->gameObject()->SetActive(false);
    }
    AdsManager::HideMRec(_adMrecName);
    AdsManager::RestoreBannerMRecs();
}

// With a delay of 10 s, a showing of 5 s and a pause of 30 s, the advert shows at 10, hides at 15
// and shows again at 45. Closing it by hand at 12 leaves the next showing at 45, since the routine
// still waits out both times.
engine::Routine BannerCollapsiable::CoAdControl(float timeDelayShow)
{
    DebugLog("BannerCollapsible: Start");
    if (timeDelayShow > 0.0f) {
        DebugLog(engine::Format("BannerCollapsible: Delay {0}s", {timeDelayShow}));
        co_await engine::WaitForSeconds{timeDelayShow};
    }
    while (_isActived) {
        if (!IsShowing()) {
            ShowAd();
        }
        co_await _waitHide;
        // The close button may have hidden the advert already; the test keeps the banners from
        // being restored a second time.
        if (IsShowing()) {
            HideAd();
        }
        co_await _waitShow;
    }
}
