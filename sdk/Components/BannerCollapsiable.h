#pragma once
// A medium-rectangle advert on a coloured half-screen panel with a close button, shown for the hide
// delay (5 s by default) and then hidden for the show interval (30 s), over and over, from StartAd
// until StopAd. Showing takes the banners and medium rectangles on screen away into the general
// dismiss set; hiding gives them back. The close button only shortens the current showing.
//
// Debug lines (ads debug switch): "BannerCollapsible: Start", "BannerCollapsible: Delay {0}s",
// "BannerCollapsible: Stop", "BannerCollapsible: ShowAd", "BannerCollapsible: HideAd". Errors about
// the unit always go to the log, "BannerCollapsiable: " + the message.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class Image;
} // namespace engine

class BannerCollapsiable : public engine::Behaviour {
public:
    static constexpr std::string_view kPlacement = "collapsible";

    // BANNER_COLL_ENABLE, "ad_banner_collapsible_active" and banners not switched off.
    static bool IsActive();

    void Start() override;
    // Starts the cycle afresh after `timeDelayShow` seconds of game time, when the widget is active.
    void StartAd(float timeDelayShow);
    void StopAd();
    void ShowAd();
    void HideAd();
    // The panel is on screen.
    bool IsShowing() const;
    bool IsRunning() const;
    const std::string& adMrecName() const { return _adMrecName; }

    static void LogErr(std::string_view message);

    // Set in the editor.
    engine::Ref<engine::Image> _bannerBg;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Image> _closeImage;
    engine::Ref<engine::Image> _adIconImage;

private:
    engine::Routine CoAdControl(float timeDelayShow);

    std::string _adMrecName;
    bool _isActived = false;
    engine::RoutineHandle _coAdControl;
    engine::WaitForSeconds _waitHide;
    engine::WaitForSeconds _waitShow;
};
