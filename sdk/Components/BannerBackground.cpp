/*
 * Shows, places and hides the coloured band behind the banner. The public calls check the settings
 * at once but leave the changes to the scene to work queued on MainThreadExecutor. Layout
 * remembers the last size and position, so repeated calls for the same banner skip the placing,
 * and Show without arguments reuses the layout already there.
 */
#include "sdk/Components/BannerBackground.h"

#include "engine/core/action.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "sdk/Managers/Ads/AdsManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/MainThreadExecutor.h"

namespace {

using IaaSettings = DataSdkManager::IaaSettings;
using Mavik::Data::AdUnitPosition;
using Mavik::Data::AdUnitSize;

engine::GameObject* Band(const engine::Ref<engine::Image>& image)
{
    return image ? image->gameObject() : nullptr;
}

} // namespace

// Resetting the remembered size to None makes the first Layout with a real size do its work
// instead of matching the stored pair.
void BannerBackground::Awake()
{
    if (_canvasUI) {
        _canvasUI->SetSortingOrder(IaaSettings::BannerCoverCanvasOrder());
    }
    if (_bannerBackground) {
        _bannerBackground->SetColor(IaaSettings::BannerCoverColor());
    }
    _isShowing = false;
    _curAdBannerSize = AdUnitSize::None;
    _curAdPosition = AdUnitPosition::Bottom;
    if (engine::GameObject* band = Band(_bannerBackground)) {
        band->SetActive(false);
    }
}

bool BannerBackground::IsAllowed()
{
    return IaaSettings::IsBannerCoverEnable() && !DataSdkManager::IsRemoveBanner();
}

void BannerBackground::Show(AdUnitSize adBannerSize, AdUnitPosition adPosition)
{
    // When the band is no longer allowed, a call to show it takes down one that is already up.
    if (!IsAllowed()) {
        Hide();
        return;
    }
    // The queued work runs later, when the component may be gone, so it holds a Ref and tests it
    // first.
    engine::Ref<BannerBackground> self(this);
    MainThreadExecutor::Execute([self, adBannerSize, adPosition] {
        if (self) {
            self->Layout(adBannerSize, adPosition);
            self->Activate();
        }
    });
}

void BannerBackground::Show()
{
    if (!IsAllowed()) {
        Hide();
        return;
    }
    engine::Ref<BannerBackground> self(this);
    MainThreadExecutor::Execute([self] {
        if (self) {
            self->Activate();
        }
    });
}

void BannerBackground::Hide()
{
    if (!_isShowing) {
        return;
    }
    // The flag drops at once while the image goes off only when the queue is drained, so IsShowing
    // can be false a little before the band disappears.
    _isShowing = false;
    engine::Ref<BannerBackground> self(this);
    MainThreadExecutor::Execute([self] {
        if (self) {
            if (engine::GameObject* band = Band(self->_bannerBackground)) {
                band->SetActive(false);
            }
        }
    });
}

void BannerBackground::Layout(AdUnitSize adBannerSize, AdUnitPosition adPosition)
{
    if (adBannerSize == _curAdBannerSize && adPosition == _curAdPosition) {
        return;
    }
    if (_rectBackground) {
        const auto width = static_cast<float>(engine::Screen::width());
        _rectBackground->SetSizeDelta(
            {width, AdsManager::GetBannerHeightInPx(adBannerSize, adPosition, false)});
        // Positions other than these three are laid out at the bottom edge.
        const bool top = adPosition == AdUnitPosition::Top || adPosition == AdUnitPosition::TopLeft
            || adPosition == AdUnitPosition::TopRight;
        if (top) {
            // With the pivot on its upper edge the band hangs down from the top of the screen: on
            // a screen 1920 high, a band of 150 covers 1770 to 1920. The bottom case mirrors this
            // and covers 0 to 150.
            _rectBackground->SetPivot({0.0f, 1.0f});
            _rectBackground->SetPosition({0.0f, static_cast<float>(engine::Screen::height()), 0.0f});
        } else {
            _rectBackground->SetPivot({0.0f, 0.0f});
            _rectBackground->SetPosition({0.0f, 0.0f, 0.0f});
        }
    }
    _curAdBannerSize = adBannerSize;
    _curAdPosition = adPosition;
}

void BannerBackground::Activate()
{
    if (engine::GameObject* band = Band(_bannerBackground)) {
        band->SetActive(true);
    }
    _isShowing = true;
}
